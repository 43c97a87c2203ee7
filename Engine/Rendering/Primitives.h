#pragma once
// Shared built-in meshes: every "Box" of a scene draws the same mesh, so it is uploaded once
// and the renderer can keep it bound between draws. Treat them as read-only.
#include <memory>
#include <string>

#include "Engine/Rendering/Mesh.h"

namespace Engine::Rendering {

class Primitives {
public:
    // Null for an unknown name (see Mesh::Primitive for the names).
    static std::shared_ptr<const Mesh> Shared(const std::string& name);
};

}  // namespace Engine::Rendering
