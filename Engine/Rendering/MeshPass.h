#pragma once
// Draws the collected meshes with the camera: the opaque ones sorted by their keys, so a
// program, texture, material or mesh is bound once per run of draws that share it, then the
// blended ones farthest first without writing depth. Owns the lit and unlit programs.
#include <string>

#include "Engine/Rendering/ShaderProgram.h"

namespace Engine::Rendering {

class GlState;
struct DrawList;

class MeshPass {
public:
    bool Initialise(std::string& error);
    void Free();

    // Sorts the list's mesh draws in place and draws them.
    void Draw(DrawList& list, GlState& state, bool transparent) const;

private:
    ShaderProgram _lit;
    ShaderProgram _unlit;
};

}  // namespace Engine::Rendering
