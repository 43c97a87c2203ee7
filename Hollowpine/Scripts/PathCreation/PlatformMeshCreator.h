#pragma once
// A flat platform along a path: a top surface platformWidth either side of the path, an
// underside `thickness` below it and two side walls, as one mesh of three sub-meshes (top,
// underside, walls) on a holder object of its own beside this one. Each path vertex makes a
// group of eight vertices (the walls get their own, for their own normals); a closed loop's
// last group joins the first. The top's texture runs 0..1 across and with the path's time
// along, repeated textureTiling times on the platform's own copy of the road material.
// Every path change rebuilds the mesh in place.
#include <array>
#include <memory>

#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/PathCreation/PathSceneTool.h"

namespace Engine::Core {
class Object;
}
namespace Engine::Rendering {
class Material;
class Mesh;
class MeshSource;
class MeshRenderer;
}  // namespace Engine::Rendering

namespace Hollowpine::Scripts::PathCreation {

class PlatformMeshCreator : public PathSceneTool {
public:
    static void Declare(Engine::Data::TypeDeclaration<PlatformMeshCreator>& type);

    static constexpr const char* kHolderName = "Platform Mesh Holder";
    static constexpr int kVerticesPerGroup = 8;
    // Offsets into the groups of a vertex and the next one.
    static constexpr std::array<int, 6> kTopSurfaceMap = {0, 8, 1, 1, 8, 9};
    static constexpr std::array<int, 12> kSideWallMap = {4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5};

    float platformWidth = 0.4f;  // half the width; its sign does not matter
    float thickness = 0.15f;
    // A 3D path's top lies flat against the path's up vector instead of following its normals.
    bool flattenSurface = false;
    std::shared_ptr<const Engine::Rendering::Material> roadMaterial;
    std::shared_ptr<const Engine::Rendering::Material> undersideMaterial;
    float textureTiling = 1.0f;

    void PathUpdated() override;

    Engine::Core::Object* MeshHolder() const { return _meshHolder.Get(); }
    const Engine::Rendering::Mesh* GeneratedMesh() const { return _mesh.get(); }

private:
    void AssignMeshComponents();
    void AssignMaterials();
    void CreateRoadMesh(const Engine::Paths::VertexPath& path);

    Engine::Core::Ref<Engine::Core::Object> _meshHolder;
    Engine::Core::Ref<Engine::Rendering::MeshSource> _meshFilter;
    Engine::Core::Ref<Engine::Rendering::MeshRenderer> _meshRenderer;
    std::shared_ptr<Engine::Rendering::Mesh> _mesh;
};

}  // namespace Hollowpine::Scripts::PathCreation
