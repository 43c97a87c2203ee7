#pragma once
// Triangle mesh data kept on the processor side: vertices with normals, tangents and texture
// coordinates, triangles split into sub-meshes (one material each), and bounds. Colliders read
// it as it is; the renderer uploads it again whenever the version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/Bounds.h"

namespace Engine::Rendering {

// A shape offset for skinned blend shapes: per-vertex deltas at full weight (100).
struct BlendShape {
    std::string name;
    std::vector<Math::Vector3> deltaVertices;
    std::vector<Math::Vector3> deltaNormals;
};

class Mesh {
public:
    std::string name;
    std::vector<Math::Vector3> vertices;
    std::vector<Math::Vector3> normals;
    std::vector<Math::Vector4> tangents;
    std::vector<Math::Vector2> uv;
    // RGBA per vertex, multiplied into the material's colour; none draws as white.
    std::vector<Math::Vector4> colors;
    // Triangle indices, three per triangle, one list per sub-mesh.
    std::vector<std::vector<std::uint32_t>> subMeshes{{}};
    std::vector<BlendShape> blendShapes;
    // A coarser shape that throws the same shadow at the shadow map's resolution: the shadow
    // pass draws it, whole, for the mesh's first sub-mesh and nothing for the others. None:
    // the mesh casts as it is.
    std::shared_ptr<const Mesh> shadowShape;

    size_t SubMeshCount() const { return subMeshes.size(); }
    // All sub-meshes' triangles in one list.
    std::vector<std::uint32_t> Triangles() const;
    void SetTriangles(std::vector<std::uint32_t> triangles, size_t subMesh = 0);
    void Clear();

    void RecalculateNormals();
    void RecalculateTangents();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return _bounds; }

    // Bumped by every Mark call; renderers re-upload when it moves.
    std::uint64_t Version() const { return _version; }
    void MarkChanged() { ++_version; }

    // Built-in primitives, sized like a unit cube / sphere of diameter 1 / ... at the origin.
    static Mesh Box();
    // Their default detail is what a figure or an item reads as round with from a follow
    // camera on a phone's screen; every triangle more costs a software renderer its setup.
    static Mesh Sphere(int segments = 12, int rings = 8);
    // The upper half of that sphere, open below: a shape lying flat, like a leaf, whose
    // underside nobody sees. One ring by default, a low cone: a leaf a few pixels across reads
    // the same with a third of the triangles.
    static Mesh Dome(int segments = 8, int rings = 1);
    static Mesh Cylinder(int segments = 12);                // height 2, radius 0.5
    static Mesh Capsule(int segments = 12, int rings = 8);  // height 2, radius 0.5
    static Mesh Plane(int cells = 10);                      // 10 x 10 on the XZ plane, facing +Y
    static Mesh Quad();  // 1 x 1 on the XY plane, facing -Z (towards a camera looking along +Z)
    // A unit box pressed flat onto its floor, with one blend shape, "Fill", that raises its top
    // to the full height at weight 100: a tank's level, a gauge.
    static Mesh FillBox();
    // A primitive by name ("Box", "Cube", "Sphere", "LowSphere" (8 segments, 4 rings: for
    // small or flattened shapes), "Dome", "Cylinder", "LowCylinder" (8 segments: for small
    // parts, a cap or a lid), "Capsule", "Plane", "Quad", "FillBox"); false for an unknown
    // name. The round ones cast through 6-sided shapes.
    static bool Primitive(const std::string& primitiveName, Mesh& out);

private:
    Bounds _bounds;
    std::uint64_t _version = 1;
};

}  // namespace Engine::Rendering
