/*
 * Loads a mesh from a data file. The vertex, texture coordinate and index lists are read into a
 * MeshFile record, whose declaration attaches a check to each list, then moved into a new Mesh.
 * Normals, tangents and bounds are not among the declared fields and are computed after loading.
 */
#include "Engine/Rendering/MeshFile.h"

#include <cmath>
#include <filesystem>

#include "Engine/Data/Assets.h"
#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Rendering {

namespace {

// NaN and infinity both fail; a single such position would spread into the normals and bounds.
bool Finite(const Math::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool VerticesHold(const MeshFile& file, std::string& why) {
    if (file.vertices.size() > MeshFile::kMaxVertices) {
        why = std::to_string(file.vertices.size()) + " vertices; at most " +
              std::to_string(MeshFile::kMaxVertices);
        return false;
    }
    for (size_t i = 0; i < file.vertices.size(); ++i) {
        if (Finite(file.vertices[i])) continue;
        why = "vertex " + std::to_string(i) + " is not a finite position";
        return false;
    }
    return true;
}

// An empty list is accepted and leaves the mesh with default tangents.
bool TextureCoordsHold(const MeshFile& file, std::string& why) {
    if (!file.uv.empty() && file.uv.size() != file.vertices.size()) {
        why = std::to_string(file.uv.size()) + " texture coordinates for " +
              std::to_string(file.vertices.size()) + " vertices; give one per vertex or none";
        return false;
    }
    return true;
}

bool TrianglesHold(const MeshFile& file, std::string& why) {
    if (file.triangles.size() % 3 != 0) {
        why = std::to_string(file.triangles.size()) + " indices; three per triangle";
        return false;
    }
    // The remainder is ruled out first, so this division is exact.
    if (file.triangles.size() / 3 > MeshFile::kMaxTriangles) {
        why = std::to_string(file.triangles.size() / 3) + " triangles; at most " +
              std::to_string(MeshFile::kMaxTriangles);
        return false;
    }
    for (size_t i = 0; i < file.triangles.size(); ++i) {
        // With 4 vertices, indices 0 to 3 pass and 4 is reported. The recalculation steps in Load
        // index the vertices without a test of their own.
        if (file.triangles[i] < file.vertices.size()) continue;
        why = "index " + std::to_string(i) + " is " + std::to_string(file.triangles[i]) +
              ", past the " + std::to_string(file.vertices.size()) + " vertices";
        return false;
    }
    return true;
}

}  // namespace

void MeshFile::Declare(Data::TypeDeclaration<MeshFile>& type) {
    type.Field("vertices", &MeshFile::vertices)
        .Field("uv", &MeshFile::uv)
        .Field("triangles", &MeshFile::triangles)
        .Check("vertices", &VerticesHold)
        .Check("uv", &TextureCoordsHold)
        .Check("triangles", &TrianglesHold);
}

// Returns null with the reader's reason in `error` if the record cannot be read.
std::shared_ptr<const Mesh> MeshFile::Load(const std::string& path, std::string& error) {
    MeshFile file;
    if (!Data::Assets::ReadRecordFile(path, Data::RecordOf<MeshFile>(), &file, error))
        return nullptr;
    auto mesh = std::make_shared<Mesh>();
    // The mesh is named after its file without folder or last extension: "props/Rock.json" gives
    // "Rock".
    mesh->name = std::filesystem::path(path).stem().string();
    mesh->vertices = std::move(file.vertices);
    mesh->uv = std::move(file.uv);
    mesh->SetTriangles(std::move(file.triangles));
    // Normals need the vertices and triangles set above, and tangents need the normals, so this
    // order matters.
    mesh->RecalculateNormals();
    mesh->RecalculateTangents();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace Engine::Rendering
