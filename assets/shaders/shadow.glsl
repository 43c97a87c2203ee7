// How much of the sun reaches a point. Each tap of the shadow map blends the comparisons of
// its four nearest texels, so even one tap gives an edge a texel wide; with SHADOW_TAPS 4,
// four taps around the point, uShadow.y apart, widen it.
uniform sampler2DShadow uShadowMap;
uniform vec4 uShadow;
in vec3 vShadow;

float Sunlit(vec3 place) {
#if SHADOW_TAPS == 4
    float d = uShadow.y;
    float lit = (texture(uShadowMap, place + vec3(-d, -d, 0.0)) +
                 texture(uShadowMap, place + vec3(d, -d, 0.0)) +
                 texture(uShadowMap, place + vec3(-d, d, 0.0)) +
                 texture(uShadowMap, place + vec3(d, d, 0.0))) * 0.25;
#else
    float lit = texture(uShadowMap, place);
#endif
    // Outside the map everything is sunlit.
    vec3 inside = step(vec3(0.0), place) * step(place, vec3(1.0));
    return mix(1.0, lit, inside.x * inside.y * inside.z);
}
