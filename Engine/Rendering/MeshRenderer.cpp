#include "Engine/Rendering/MeshRenderer.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"

namespace Engine::Rendering {

const std::shared_ptr<const Mesh>* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = GetObject().GetComponent<MeshFilter>();
    return filter && filter->mesh ? &filter->mesh : nullptr;
}

void MeshRenderer::Declare(Data::TypeDeclaration<MeshRenderer>& type) {
    type.Base<Renderer>();
}

}  // namespace Engine::Rendering

ENGINE_COMPONENT(Engine::Rendering::MeshRenderer);
