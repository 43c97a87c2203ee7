#pragma once
// Holds the mesh that a MeshRenderer on the same object draws and a MeshCollider may use.
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Rendering/Mesh.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

class MeshSource : public Core::Component {
public:
    static void Declare(Data::TypeDeclaration<MeshSource>& type);

    std::shared_ptr<const Mesh> mesh;
};

}  // namespace Engine::Rendering
