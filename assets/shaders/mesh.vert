// Meshes drawn as instances: each instance brings its model and normal matrices, its colour
// (which tints the mesh's vertex colours) and its texture placement. The sun's diffuse light and the fog are taken per vertex (the
// yard's surfaces are flat or gently curved), so fragments only add the shadow. With SHADOWED,
// also the place in the sun's shadow map, taken a little along the normal so a surface does
// not shadow itself.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aVertexColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in vec4 aColor;
layout(location = 12) in vec4 aUvTransform;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec2 vUv;
out vec4 vColor;
out vec3 vSun;
out float vFog;

#include "fog.glsl"

#if SHADOWED
// The shadow map's texture coordinates and depth of a world point.
uniform mat4 uShadowMatrix;
// x: depth bias (map depth), y: spacing of the filter's taps (map coordinates), z: strength,
// w: offset along the normal (world units).
uniform vec4 uShadow;
out vec3 vShadow;
#endif

void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
    vec3 normal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    float length2 = dot(normal, normal);
    normal = length2 > 0.0 ? normal * inversesqrt(length2) : vec3(0.0);
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    vColor = aColor * aVertexColor;
    vSun = uLightColor * max(dot(normal, -uLightDirection), 0.0);
    vFog = FogAmount(world.xyz);
#if SHADOWED
    vec4 shadow = uShadowMatrix * vec4(world.xyz + normal * uShadow.w, 1.0);
    vShadow = vec3(shadow.xy, shadow.z - uShadow.x);
#endif
    gl_Position = uViewProjection * world;
}
