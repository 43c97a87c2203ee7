#include "Engine/Rendering/QuadPass.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/ext/matrix_clip_space.hpp>

#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/GlState.h"
#include "Engine/Rendering/GpuResources.h"

namespace Engine::Rendering {

namespace {

void DrawBatches(const std::vector<QuadBatch>& batches, GlState& state, GpuResources& gpu) {
    for (const QuadBatch& batch : batches) {
        state.BindTexture(gpu.Prepare(batch.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
        ++state.Stats().drawCalls;
        state.Stats().triangles += static_cast<long>(batch.count / 3);
    }
}

}  // namespace

bool QuadPass::Initialise(std::string& error) {
    if (!_program.Build("quad.vert", "quad.frag", "", error)) return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    constexpr auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    return true;
}

void QuadPass::Free() {
    _program.Free();
    glDeleteVertexArrays(1, &_vao);
    glDeleteBuffers(1, &_vbo);
    _vao = _vbo = 0;
    _capacity = 0;  // a later Initialise starts with an empty buffer
}

void QuadPass::Upload(const QuadList& quads) {
    const auto& vertices = quads.Vertices();
    if (vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const size_t bytes = vertices.size() * sizeof(SpriteVertex);
    if (bytes > _capacity) {
        _capacity = std::max(bytes, _capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void QuadPass::DrawWorld(const DrawList& list, GlState& state, GpuResources& gpu) const {
    const auto& batches = list.quads.Batches(QuadLayer::World);
    if (batches.empty() || !list.view.camera) return;
    state.UseProgram(_program.id);
    _program.SetView(list.view.camera->ViewProjectionMatrix(), list.view.position, true);
    state.BindVertexArray(_vao);
    glDepthMask(GL_FALSE);
    DrawBatches(batches, state, gpu);
    glDepthMask(GL_TRUE);
}

void QuadPass::DrawScreen(const DrawList& list, GlState& state, GpuResources& gpu, const int width,
                          const int height) const {
    const auto& batches = list.quads.Batches(QuadLayer::Screen);
    if (batches.empty()) return;
    const Math::Matrix4 screen = glm::ortho(0.0f, static_cast<float>(width), 0.0f,
                                            static_cast<float>(height), -1000.0f, 1000.0f);
    state.UseProgram(_program.id);
    _program.SetView(screen, Math::Vector3{0.0f}, false);
    state.BindVertexArray(_vao);
    glDisable(GL_DEPTH_TEST);
    DrawBatches(batches, state, gpu);
}

}  // namespace Engine::Rendering
