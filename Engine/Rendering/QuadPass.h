#pragma once
// Draws the frame's flat triangles, blended and two-sided: the world layer with the camera
// (fogged, testing depth without writing it), then the screen layer in pixels over
// everything. Owns the program and the one stream buffer, which grows to the largest frame
// and is then rewritten in place.
#include <cstddef>
#include <string>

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

    // Uploads the list's vertices; call once a frame before Draw.
    void Upload(const QuadList& quads);
    void DrawWorld(const DrawList& list, GlState& state, GpuResources& gpu) const;
    void DrawScreen(const DrawList& list, GlState& state, GpuResources& gpu, int width,
                    int height) const;

private:
    ShaderProgram _program;
    unsigned _vao = 0;
    unsigned _vbo = 0;
    size_t _capacity = 0;  // bytes
};

}  // namespace Engine::Rendering
