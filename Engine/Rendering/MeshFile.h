#pragma once
// Meshes as data files (assets/meshes/*.json), for shapes no built-in primitive gives: vertex
// positions, texture coordinates (one per vertex, or none) and triangles, three vertex indices
// each, wound clockwise seen from the front. Normals, tangents and bounds are worked out on
// load: a vertex shared by faces is smoothed, so a flat-shaded shape gives each face its own.
// A broken file (an index past the vertices, a stray coordinate, too many vertices) does not
// load, with the field named.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/Mesh.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Rendering {

struct MeshFile {
    static constexpr size_t kMaxVertices = 65536;
    static constexpr size_t kMaxTriangles = 131072;

    std::vector<Math::Vector3> vertices;
    std::vector<Math::Vector2> uv;
    std::vector<std::uint32_t> triangles;

    static void Declare(Data::TypeDeclaration<MeshFile>& type);

    // The mesh of the file at `path` (relative to the asset root), named after the file; null
    // with the reason in `error`.
    static std::shared_ptr<const Mesh> Load(const std::string& path, std::string& error);
};

}  // namespace Engine::Rendering
