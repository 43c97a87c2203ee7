#pragma once
// The bindings the renderer changes most, remembered so that a bind of what is already bound
// costs nothing, and counted in the frame's stats. Everything that binds a program, a texture
// on unit 0 or a vertex array goes through here, uploads included.
#include "Engine/Rendering/RenderStats.h"

namespace Engine::Rendering {

class GlState {
public:
    // Forgets the bindings (something else may have drawn) and zeroes the stats.
    void BeginFrame();

    void UseProgram(unsigned program);
    void BindTexture(unsigned texture);
    void BindVertexArray(unsigned vertexArray);
    // Culling of back faces on or off.
    void SetCulling(bool on);

    RenderStats& Stats() { return _stats; }
    const RenderStats& Stats() const { return _stats; }

private:
    unsigned _program = 0;
    unsigned _texture = 0;
    unsigned _vertexArray = 0;
    int _culling = -1;  // unknown
    RenderStats _stats;
};

}  // namespace Engine::Rendering
