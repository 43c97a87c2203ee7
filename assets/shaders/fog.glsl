// Linear fog by distance from the camera: uFog holds the start and end distances and whether
// fog is on.
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec3 uFog;

// 0 (clear) .. 1 (all fog) at a world point.
float FogAmount(vec3 world) {
    if (uFog.z < 0.5) return 0.0;
    return clamp((length(world - uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
}

vec3 Fogged(vec3 color, vec3 world) {
    return mix(color, uFogColor.rgb, FogAmount(world));
}
