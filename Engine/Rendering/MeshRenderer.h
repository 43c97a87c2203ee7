#pragma once
// Draws the mesh of the MeshSource on its object, sub-mesh i with material slot i. Sub-meshes
// without a material are not drawn.
#include "Engine/Rendering/MeshSource.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

class MeshRenderer : public Renderer {
public:
    static void Declare(Data::TypeDeclaration<MeshRenderer>& type);

    MeshRenderer() : Renderer(RendererKind::Mesh) {}
    // The filter's mesh; null without a filter or mesh.
    const std::shared_ptr<const Mesh>* DrawnMesh() const;
    // The drawn mesh's bounds in the world, as the mesh last recalculated them; an empty box at
    // the object's position without a mesh.
    Bounds WorldBounds() const;
};

}  // namespace Engine::Rendering
