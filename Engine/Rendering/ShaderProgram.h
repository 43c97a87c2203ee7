#pragma once
// A linked GL program built from two shader files (see ShaderFiles), with the locations of
// the uniforms the passes set; a uniform a program lacks has location -1, which GL ignores.
// uTexture reads texture unit 0, uShadowMap unit kShadowUnit.
#include <string>
#include <string_view>

#include "Engine/Math/Vectors.h"

namespace Engine::Rendering {

class ShaderProgram {
public:
    static constexpr int kShadowUnit = 1;

    unsigned id = 0;
    int viewProjection = -1;
    int lightDirection = -1, lightColor = -1, ambient = -1, cameraPosition = -1;
    int fogColor = -1, fog = -1, texture = -1;
    int shadowMatrix = -1, shadow = -1, shadowMap = -1;

    // Compiles shaders/`vertexFile` and shaders/`fragmentFile` with `defines` after the
    // header line and links them; false with a reason naming the file in `error`.
    bool Build(std::string_view vertexFile, std::string_view fragmentFile, std::string_view defines,
               std::string& error);
    void Free();

    // The camera's uniforms, and the fog and ambient light of the render settings in use; fog
    // only where `fog` is set and the settings have it on.
    void SetView(const Math::Matrix4& viewProjection, const Math::Vector3& cameraPosition,
                 bool fog) const;
};

}  // namespace Engine::Rendering
