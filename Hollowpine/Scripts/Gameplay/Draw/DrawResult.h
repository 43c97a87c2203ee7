#pragma once
// The base of the object a finished drawing becomes: it builds the ribbon of its template
// into its own mesh holder and a mesh collider of the same mesh. Games derive what the object
// then does; a derived creation step calls this one first.
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/Helpers/PointsToMeshResult.h"

namespace Engine::Rendering {
class Material;
class MeshSource;
class MeshRenderer;
}  // namespace Engine::Rendering
namespace Engine::Physics {
class MeshCollider;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Hollowpine::Scripts::Data {
struct DrawMeshTemplateData;
}

namespace Hollowpine::Scripts::Gameplay::Draw {

class DrawResult : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<DrawResult>& type);

    std::shared_ptr<const Data::DrawMeshTemplateData> templateData;

    // Takes the mesh holder and renderer of its own object.
    void OnCreate() override;
    // The ribbon of every template point; without a template, a result with no mesh.
    virtual Helpers::PointsToMeshResult Create();
    // The ribbon of the template points fromIdx..toIdx, into the same holder and collider.
    virtual Helpers::PointsToMeshResult Create(int fromIdx, int toIdx);
    void SetResultMaterial(std::shared_ptr<const Engine::Rendering::Material> material);

protected:
    DrawResult() = default;

    Engine::Core::Ref<Engine::Rendering::MeshSource> meshFilter;
    Engine::Core::Ref<Engine::Rendering::MeshRenderer> meshRenderer;
    Engine::Core::Ref<Engine::Physics::MeshCollider> meshCollider;

private:
    // Shows the mesh and gives the collider (made on first use, one only) the same mesh.
    void Use(const Helpers::PointsToMeshResult& result);
};

}  // namespace Hollowpine::Scripts::Gameplay::Draw
