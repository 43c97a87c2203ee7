/*
 * Draws a frame's quads, both layers from one vertex buffer with one program. Merge turns the draw
 * list into draws and fills the vertices, Upload sends them to the buffer, and DrawWorld and
 * DrawScreen then issue the draws. That order matters, because the draws hold indices into the
 * vertices of the latest Merge. Initialise comes before the first Upload.
 */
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

void DrawAll(const std::vector<QuadDraw>& draws, GlState& state, GpuResources& gpu) {
    for (const QuadDraw& draw : draws) {
        state.BindTexture(gpu.Prepare(draw.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first),
                     static_cast<GLsizei>(draw.count));
        ++state.Stats().drawCalls;
        state.Stats().triangles += static_cast<long>(draw.count / 3);
    }
}

}  // namespace

bool QuadPass::Initialise(std::string& error) {
    if (!_program.Build("quad.vert", "quad.frag", "", error)) return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so both are
    // bound before the attributes are described.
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

void QuadPass::Merge(const DrawList& list, const int width, const int height) {
    // Pixels to clip space with the origin at the bottom left: at width 800, x = 400 lands on 0
    // and x = 800 on 1.
    _screen = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                         -1000.0f, 1000.0f);
    _vertices.clear();
    // Without a camera the identity only gives Build something to work with; DrawWorld then draws
    // nothing.
    const Math::Matrix4 world =
        list.view.camera ? list.view.camera->ViewProjectionMatrix() : Math::Matrix4{1.0f};
    // Both layers append to the same vertices, world first, so the screen draws' ranges start
    // where the world's end.
    _world.Build(list.quads.Batches(QuadLayer::World), list.quads.Vertices(), world, _vertices);
    _onScreen.Build(list.quads.Batches(QuadLayer::Screen), list.quads.Vertices(), _screen,
                    _vertices);
}

void QuadPass::Upload() {
    if (_vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    const size_t bytes = _vertices.size() * sizeof(SpriteVertex);
    if (bytes > _capacity) {
        // At least doubles, so slowly growing frames seldom reallocate: from 1000 bytes, a need of
        // 1200 gives 2000 and a need of 5000 gives 5000.
        _capacity = std::max(bytes, _capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
}

void QuadPass::DrawWorld(const DrawList& list, GlState& state, GpuResources& gpu) const {
    if (_world.Draws().empty() || !list.view.camera) return;
    state.UseProgram(_program.id);
    _program.SetView(list.view.camera->ViewProjectionMatrix(), list.view.position, true);
    state.BindVertexArray(_vao);
    // Blended quads leave depth unwritten, or a nearer one could hide what is drawn after it.
    // Writing is turned on again because the mask also governs later meshes and depth clears.
    glDepthMask(GL_FALSE);
    DrawAll(_world.Draws(), state, gpu);
    glDepthMask(GL_TRUE);
}

void QuadPass::DrawScreen(GlState& state, GpuResources& gpu) const {
    if (_onScreen.Draws().empty()) return;
    state.UseProgram(_program.id);
    _program.SetView(_screen, Math::Vector3{0.0f}, false);
    state.BindVertexArray(_vao);
    // The order of the draws alone decides what is on top here, whatever depth the meshes left.
    glDisable(GL_DEPTH_TEST);
    DrawAll(_onScreen.Draws(), state, gpu);
}

}  // namespace Engine::Rendering
