// A material's colour times its texture; with LIT, under ambient light and one directional
// light; fogged by distance.
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 oColor;

#include "fog.glsl"

void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor;
#if LIT
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 color = albedo.rgb * (uAmbient + uLightColor * diffuse);
#else
    vec3 color = albedo.rgb;
#endif
    oColor = vec4(Fogged(color, vWorld), albedo.a);
}
