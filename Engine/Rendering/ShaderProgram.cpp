/*
 * Compiles two shader stages, links them and looks up the uniform locations once, so that later
 * calls set uniforms without searching by name. Build leaves no program in use when it succeeds,
 * and SetView writes to whichever program is in use, so the caller must bind this one first.
 */
#include "Engine/Rendering/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/ShaderFiles.h"

namespace Engine::Rendering {

namespace {

// Returns 0 on failure, a name GL never gives to a shader.
unsigned Compile(const GLenum stage, const std::string_view file, const std::string_view defines,
                 std::string& error) {
    std::string source;
    if (!ShaderFiles::Compose(file, defines, source, error)) return 0;
    const unsigned shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to 1023 characters and the closing zero.
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = "shaders/" + std::string(file) + " does not compile: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool ShaderProgram::Build(const std::string_view vertexFile, const std::string_view fragmentFile,
                          const std::string_view defines, std::string& error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertexFile, defines, error);
    // The fragment stage is skipped once the vertex stage has failed, so the error keeps the first
    // reason.
    const unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentFile, defines, error) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // GL only marks attached shaders for deletion; they go when the program does, on success and
    // failure alike.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        error = "shaders/" + std::string(vertexFile) + " and shaders/" + std::string(fragmentFile) +
                " do not link: " + log;
        // Also sets id back to 0, so a later Free does nothing.
        Free();
        return false;
    }
    auto at = [this](const char* name) { return glGetUniformLocation(id, name); };
    viewProjection = at("uViewProjection");
    lightDirection = at("uLightDirection");
    lightColor = at("uLightColor");
    ambient = at("uAmbient");
    cameraPosition = at("uCameraPosition");
    fogColor = at("uFogColor");
    fog = at("uFog");
    texture = at("uTexture");
    shadowMatrix = at("uShadowMatrix");
    shadow = at("uShadow");
    shadowMap = at("uShadowMap");
    // glUniform calls act on the program in use. Sampler units are stored in the program, so
    // setting them once here is enough.
    glUseProgram(id);
    glUniform1i(texture, 0);
    glUniform1i(shadowMap, kShadowUnit);
    glUseProgram(0);
    return true;
}

void ShaderProgram::Free() {
    if (id) glDeleteProgram(id);
    id = 0;
}

void ShaderProgram::SetView(const Math::Matrix4& viewProjectionMatrix,
                            const Math::Vector3& cameraPositionWorld, const bool fogOn) const {
    const RenderSettings& settings = RenderSettings::Current();
    glUniformMatrix4fv(viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjectionMatrix));
    glUniform3fv(cameraPosition, 1, glm::value_ptr(cameraPositionWorld));
    glUniform4fv(fogColor, 1, glm::value_ptr(settings.fogColor));
    // Packs start, end and an on switch into one vector: the default settings give 20, 80 and 0,
    // and with fog on in both places the last becomes 1.
    glUniform3f(fog, settings.fogStartDistance, settings.fogEndDistance,
                fogOn && settings.fog ? 1.0f : 0.0f);
    // The alpha of the ambient colour is dropped, as the uniform takes three components.
    glUniform3fv(ambient, 1, glm::value_ptr(Math::Vector3(settings.ambientLight)));
}

}  // namespace Engine::Rendering
