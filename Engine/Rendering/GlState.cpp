#include "Engine/Rendering/GlState.h"

#include <epoxy/gl.h>

namespace Engine::Rendering {

void GlState::BeginFrame() {
    _program = 0;
    _texture = 0;
    _vertexArray = 0;
    _culling = -1;
    _stats = {};
    glActiveTexture(GL_TEXTURE0);
}

void GlState::UseProgram(const unsigned program) {
    if (_program == program) return;
    glUseProgram(program);
    _program = program;
    ++_stats.programBinds;
}

void GlState::BindTexture(const unsigned texture) {
    if (_texture == texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    _texture = texture;
    ++_stats.textureBinds;
}

void GlState::BindVertexArray(const unsigned vertexArray) {
    if (_vertexArray == vertexArray) return;
    glBindVertexArray(vertexArray);
    _vertexArray = vertexArray;
    if (vertexArray != 0) ++_stats.meshBinds;
}

void GlState::SetCulling(const bool on) {
    if (_culling == static_cast<int>(on)) return;
    on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
    _culling = static_cast<int>(on);
}

}  // namespace Engine::Rendering
