// An instance's colour, times its texture with TEXTURED; with LIT, under ambient light and
// the sun, whose light a shadow takes away (SHADOWED); fogged by distance.
in vec2 vUv;
in vec4 vColor;
in vec3 vSun;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
out vec4 oColor;

#if SHADOWED
#include "shadow.glsl"
#endif

void main() {
#if TEXTURED
    vec4 albedo = texture(uTexture, vUv) * vColor;
#else
    vec4 albedo = vColor;
#endif
#if LIT
#if SHADOWED
    vec3 sun = vSun * (1.0 - uShadow.z * (1.0 - Sunlit(vShadow)));
#else
    vec3 sun = vSun;
#endif
    vec3 color = albedo.rgb * (uAmbient + sun);
#else
    vec3 color = albedo.rgb;
#endif
    oColor = vec4(mix(color, uFogColor.rgb, vFog), albedo.a);
}
