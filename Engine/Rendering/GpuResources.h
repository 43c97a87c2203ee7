#pragma once
// The graphics copies of meshes and textures, made on first use and refreshed when their
// version moves (a mesh's on any change, a texture's on Apply). Entries hold their source
// weakly: Sweep frees the copies of sources that are gone.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/Texture.h"

namespace Engine::Rendering {

class GlState;

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    std::uint64_t version = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> subMeshes;  // first index, count
    // Where the vertex array's instance attributes point: the instance stream (0: not set up
    // yet) and the byte offset of the run they last drew. MeshBatches re-points them only for
    // a run that starts elsewhere; the stream outlives every vertex array it is pointed from.
    mutable unsigned instanceBuffer = 0;
    mutable std::size_t instanceOffset = 0;
};

class GpuResources {
public:
    explicit GpuResources(GlState& state) : _state(state) {}

    // The mesh's vertex array, uploaded if it changed.
    const GpuMesh* Prepare(const std::shared_ptr<const Mesh>& mesh);
    // The texture's name, uploaded if it was applied since; white for none or never applied.
    unsigned Prepare(const std::shared_ptr<const Texture>& texture);
    // Frees what no source holds any more.
    void Sweep();
    // Frees everything; needs the context still current.
    void Free();

private:
    GlState& _state;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> _meshes;
    struct GpuTexture {
        std::weak_ptr<const Texture> source;
        std::uint64_t version = 0;
        unsigned id = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> _textures;
    // Kept between uploads: a blend shape baking every frame re-uploads without allocating.
    std::vector<float> _vertexScratch;
    std::vector<std::uint32_t> _indexScratch;
};

}  // namespace Engine::Rendering
