/*
 * Finds the mesh to draw through the MeshSource on the same object and places its bounds in the
 * world.
 */
#include "Engine/Rendering/MeshRenderer.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"

namespace Engine::Rendering {

// The pointer leads into the MeshSource itself, so it must not be kept beyond that component's
// life.
const std::shared_ptr<const Mesh>* MeshRenderer::DrawnMesh() const {
    const MeshSource* filter = GetObject().FindComponent<MeshSource>();
    return filter && filter->mesh ? &filter->mesh : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    const std::shared_ptr<const Mesh>* mesh = DrawnMesh();
    if (!mesh) return {GetTransform().Position(), Math::Vector3{0.0f}};
    return (*mesh)->GetBounds().Transformed(GetTransform().LocalToWorldMatrix());
}

void MeshRenderer::Declare(Data::TypeDeclaration<MeshRenderer>& type) {
    type.Base<Renderer>();
}

}  // namespace Engine::Rendering

ENGINE_COMPONENT(Engine::Rendering::MeshRenderer);
