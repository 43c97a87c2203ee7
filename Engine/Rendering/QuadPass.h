#pragma once
// Draws the frame's flat triangles, blended and two-sided: the world layer with the camera
// (fogged, testing depth without writing it), then the screen layer in pixels over
// everything, each layer's batches merged into as few draws as their order allows
// (QuadDraws). Owns the program and the one stream buffer, which grows to the largest frame
// and is then rewritten in place.
#include <cstddef>
#include <string>
#include <vector>

#include "Engine/Rendering/QuadDraws.h"
#include "Engine/Rendering/ShaderProgram.h"

namespace Engine::Rendering {

class GlState;
class GpuResources;
class QuadList;
struct DrawList;

class QuadPass {
public:
    bool Initialise(std::string& error);
    void Free();

    // Merges the list's batches into draws, for a screen of `width` x `height` pixels; then
    // Upload writes their vertices. Call both once a frame before the draws; Merge touches no
    // graphics state.
    void Merge(const DrawList& list, int width, int height);
    void Upload();
    void DrawWorld(const DrawList& list, GlState& state, GpuResources& gpu) const;
    void DrawScreen(GlState& state, GpuResources& gpu) const;

private:
    ShaderProgram _program;
    unsigned _vao = 0;
    unsigned _vbo = 0;
    size_t _capacity = 0;         // bytes
    Math::Matrix4 _screen{1.0f};  // pixels to clip space
    QuadDraws _world;
    QuadDraws _onScreen;
    std::vector<SpriteVertex> _vertices;  // both layers' draws, in their order
};

}  // namespace Engine::Rendering
