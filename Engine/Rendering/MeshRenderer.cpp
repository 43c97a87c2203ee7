#include "Engine/Rendering/MeshRenderer.h"

#include "Engine/Core/Object.h"

namespace Engine::Rendering {

const std::shared_ptr<const Mesh>* MeshRenderer::DrawnMesh() const {
    const MeshFilter* filter = GetObject().GetComponent<MeshFilter>();
    return filter && filter->mesh ? &filter->mesh : nullptr;
}

}  // namespace Engine::Rendering
