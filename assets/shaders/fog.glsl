// Linear fog by distance from the camera: uFog holds the start and end distances and whether
// fog is on.
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec3 uFog;

vec3 Fogged(vec3 color, vec3 world) {
    if (uFog.z < 0.5) return color;
    float amount = clamp((length(world - uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    return mix(color, uFogColor.rgb, amount);
}
