// A vertex colour times the batch's texture, fogged by distance on the world layer.
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;

#include "fog.glsl"

void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    oColor = vec4(Fogged(color.rgb, vWorld), color.a);
}
