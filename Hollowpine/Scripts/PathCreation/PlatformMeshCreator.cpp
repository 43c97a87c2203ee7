/*
 * Turns a path's points into one mesh shown by a separate holder object. Each rebuild finds or
 * makes the holder and its components, sets the materials, then fills the mesh. The later steps
 * use the renderer and mesh that the first leaves in the fields, so it has to run before them. The
 * mesh object is kept and refilled, not replaced.
 */
#include "Hollowpine/Scripts/PathCreation/PlatformMeshCreator.h"

#include <cmath>
#include <cstdint>

#include "Engine/Core/Object.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Components.h"
#include "Engine/Paths/VertexPath.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/MeshSource.h"

namespace Hollowpine::Scripts::PathCreation {

using Engine::Math::Vector2;
using Engine::Math::Vector3;
using Engine::Rendering::Mesh;

namespace {

// Across a flat top: unit length, so a sloping path keeps the platform's width; where the path
// runs along the up vector there is no across, and the path's own normal stands in.
Vector3 FlatRight(const Vector3& up, const Vector3& tangent, const Vector3& pathNormal) {
    // For unit vectors this length is the sine of the angle between them: at 30 degrees it is 0.5,
    // and without the division the platform would be half as wide.
    const Vector3 right = glm::cross(up, tangent);
    const float length = glm::length(right);
    return length > 1e-6f ? right / length : pathNormal;
}

}  // namespace

void PlatformMeshCreator::PathUpdated() {
    const Engine::Paths::VertexPath* path = Path();
    // Without a path the last mesh stays as it was.
    if (!path) return;
    AssignMeshComponents();
    AssignMaterials();
    CreateRoadMesh(*path);
}

void PlatformMeshCreator::AssignMeshComponents() {
    // Creates only what is missing, so a rebuild reuses the holder, and one that was destroyed is
    // replaced and given the same _mesh.
    if (!_meshHolder) _meshHolder = &GetObject().GetScene().CreateObject(kHolderName);
    Engine::Core::Object& holder = *_meshHolder;
    Engine::Core::Transform& transform = holder.GetTransform();
    transform.SetParent(GetTransform().Parent(), true);
    // The mesh is built from world-space path points.
    transform.SetRotation(Engine::Math::Identity);
    transform.SetPosition(Vector3{0.0f});
    transform.SetLocalScale(Vector3{1.0f});
    _meshFilter = holder.FindComponent<Engine::Rendering::MeshSource>();
    if (!_meshFilter) _meshFilter = &holder.AttachComponent<Engine::Rendering::MeshSource>();
    _meshRenderer = holder.FindComponent<Engine::Rendering::MeshRenderer>();
    if (!_meshRenderer) _meshRenderer = &holder.AttachComponent<Engine::Rendering::MeshRenderer>();
    if (!_mesh) {
        _mesh = std::make_shared<Mesh>();
        _mesh->name = "Platform";
    }
    _meshFilter->mesh = _mesh;
}

void PlatformMeshCreator::AssignMaterials() {
    // With either material unset, the renderer keeps the materials it has.
    if (!roadMaterial || !undersideMaterial) return;
    Engine::Rendering::MeshRenderer& renderer = *_meshRenderer;
    // One material for each sub-mesh, in the order CreateRoadMesh stores them: top, underside,
    // walls.
    renderer.SetSharedMaterials({roadMaterial, undersideMaterial, undersideMaterial});
    // Material assets are shared and read-only: the tiling goes on this platform's own copy.
    renderer.GetMaterial(0).mainTextureScale = Vector2{1.0f, textureTiling};
}

void PlatformMeshCreator::CreateRoadMesh(const Engine::Paths::VertexPath& path) {
    Mesh& mesh = *_mesh;
    mesh.Clear();
    const size_t n = path.NumPoints();
    // Leaves before n - 1, which would wrap round for an unsigned zero; the emptied mesh is still
    // marked as changed.
    if (n == 0) {
        mesh.MarkChanged();
        return;
    }
    const auto N = static_cast<std::uint32_t>(kVerticesPerGroup * n);
    const bool closed = path.IsClosedLoop();
    // Triangles in one surface: two between neighbouring points, and two more to close a loop.
    // Three points give 4 when open and 6 when closed, so top holds 12 or 18 indices and the two
    // walls together twice that.
    const size_t stretches = 2 * (n - 1) + (closed ? 2 : 0);
    mesh.vertices.assign(N, Vector3{0.0f});
    mesh.uv.assign(N, Vector2{0.0f});
    mesh.normals.assign(N, Vector3{0.0f});
    std::vector<std::uint32_t> top(3 * stretches);
    std::vector<std::uint32_t> underside(3 * stretches);
    std::vector<std::uint32_t> sides(6 * stretches);

    const bool usePathNormals = path.Space() != Engine::Paths::PathSpace::XYZ || !flattenSurface;
    // A negative half width would swap the left and right corners and turn the faces over.
    const float halfWidth = std::abs(platformWidth);
    for (size_t i = 0; i < n; ++i) {
        const auto v = static_cast<std::uint32_t>(kVerticesPerGroup * i);
        const size_t t = 6 * i;
        const Vector3& tangent = path.GetTangent(i);
        const Vector3 up = usePathNormals ? glm::cross(tangent, path.GetNormal(i)) : path.Up();
        const Vector3 right =
            usePathNormals ? path.GetNormal(i) : FlatRight(up, tangent, path.GetNormal(i));
        const Vector3& point = path.GetPoint(i);

        const Vector3 left = point - right * halfWidth;
        const Vector3 rightEdge = point + right * halfWidth;
        const Vector3 corners[4] = {left, rightEdge, left - up * thickness,
                                    rightEdge - up * thickness};
        const Vector3 normals[8] = {up, up, -up, -up, -right, right, -right, right};
        for (std::uint32_t k = 0; k < kVerticesPerGroup; ++k) {
            // The four corners are used twice: vertices 0 to 3 serve the top and underside, 4 to 7
            // the walls.
            mesh.vertices[v + k] = corners[k % 4];
            mesh.normals[v + k] = normals[k];
        }
        mesh.uv[v + 0] = {0.0f, path.GetTime(i)};
        mesh.uv[v + 1] = {1.0f, path.GetTime(i)};

        // An open path's last point has vertices but no next group to join.
        if (i + 1 >= n && !closed) continue;
        for (size_t k = 0; k < kTopSurfaceMap.size(); ++k) {
            // The remainder joins a loop's last group to the first: with 3 points N is 24, and 16
            // + 8 becomes 0.
            top[t + k] = (v + kTopSurfaceMap[k]) % N;
            // Reading the map backwards reverses the winding so the underside faces down, and + 2
            // moves from the top corners to the bottom ones: the first group gives 11, 10, 3, 3,
            // 10, 2.
            underside[t + k] = (v + kTopSurfaceMap[5 - k] + 2) % N;
        }
        for (size_t k = 0; k < kSideWallMap.size(); ++k)
            sides[2 * t + k] = (v + kSideWallMap[k]) % N;
    }
    mesh.subMeshes = {std::move(top), std::move(underside), std::move(sides)};
    mesh.RecalculateBounds();
    mesh.MarkChanged();
}

void PlatformMeshCreator::Declare(Engine::Data::TypeDeclaration<PlatformMeshCreator>& type) {
    type.Base<PathSceneTool>()
        .Field("platformWidth", &PlatformMeshCreator::platformWidth)
        .Field("thickness", &PlatformMeshCreator::thickness)
        .Field("flattenSurface", &PlatformMeshCreator::flattenSurface)
        .Field("roadMaterial", &PlatformMeshCreator::roadMaterial)
        .Field("undersideMaterial", &PlatformMeshCreator::undersideMaterial)
        .Field("textureTiling", &PlatformMeshCreator::textureTiling)
        .State("_meshHolder", &PlatformMeshCreator::_meshHolder)
        .State("_meshFilter", &PlatformMeshCreator::_meshFilter)
        .State("_meshRenderer", &PlatformMeshCreator::_meshRenderer);
}

}  // namespace Hollowpine::Scripts::PathCreation

ENGINE_COMPONENT(Hollowpine::Scripts::PathCreation::PlatformMeshCreator);
