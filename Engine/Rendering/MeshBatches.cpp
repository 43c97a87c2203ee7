/*
 * Turns the frame's draws into instanced runs and issues them. Build sorts the draw list, drops
 * what the camera cannot see, and packs matrices, colour and texture placement into one instance
 * array that the opaque, blended and shadow runs share, each run remembering where its instances
 * start. Upload copies that array to the stream buffer, and DrawRun then points a mesh's vertex
 * array at the run's slice and draws it. The runs keep pointers into the draw list, so the list
 * must stay alive and unchanged from Build until the last run is drawn.
 */
#include "Engine/Rendering/MeshBatches.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "Engine/Rendering/ClipVolume.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/GlState.h"
#include "Engine/Rendering/GpuResources.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/ShadowFit.h"

namespace Engine::Rendering {

namespace {

// World units from which a surface counts as large: drawn after the rest.
constexpr float kLarge = 6.0f;

// What the shadow pass binds per run: the shape it casts through, and culling.
bool SameShadow(const MeshDraw& a, const MeshDraw& b) {
    return a.material->doubleSided == b.material->doubleSided && a.shadowMesh == b.shadowMesh &&
           a.shadowSubMesh == b.shadowSubMesh;
}

// What the mesh passes bind per run: the program, the texture, culling and the mesh.
bool SameLook(const MeshDraw& a, const MeshDraw& b) {
    return a.lit == b.lit && a.textured == b.textured && a.texture == b.texture &&
           a.material->doubleSided == b.material->doubleSided && a.mesh == b.mesh &&
           a.subMesh == b.subMesh;
}

// Casters in runs: by culling and shape, then nearest first.
bool CastsBefore(const MeshDraw* a, const MeshDraw* b) {
    // What SameShadow compares is ordered ahead of depth, so casters that can share a run end up
    // next to each other; with depth first, one run would break into many.
    const bool aTwo = a->material->doubleSided, bTwo = b->material->doubleSided;
    if (aTwo != bTwo) return aTwo < bTwo;
    // std::less gives unrelated pointers a total order, which the built-in comparison does not
    // promise and the sort needs.
    if (a->shadowMesh != b->shadowMesh) return std::less<>{}(a->shadowMesh, b->shadowMesh);
    if (a->shadowSubMesh != b->shadowSubMesh) return a->shadowSubMesh < b->shadowSubMesh;
    return a->depth < b->depth;
}

}  // namespace

void MeshBatches::Initialise() {
    glGenBuffers(1, &_buffer);
    // Zero capacity makes the first Upload that has instances allocate the storage.
    _capacity = 0;
}

void MeshBatches::Free() {
    if (_buffer) glDeleteBuffers(1, &_buffer);
    _buffer = 0;
    _capacity = 0;
    _opaque.clear();
    _transparent.clear();
    _casters.clear();
}

// Appends to _instances without clearing it, so several calls in one Build share the array, while
// `runs` starts afresh. Only neighbours merge, which keeps the order of the draws: looks A, A, B,
// A give three runs with counts 2, 1, 1.
template <class SameRun>
void MeshBatches::AddRuns(const std::vector<const MeshDraw*>& draws, SameRun same,
                          const bool casting, std::vector<MeshRun>& runs) {
    runs.clear();
    for (const MeshDraw* draw : draws) {
        const auto index = static_cast<std::uint32_t>(_instances.size());
        if (!runs.empty() && same(*runs.back().draw, *draw)) {
            ++runs.back().count;
            runs.back().size = std::max(runs.back().size, draw->Size());
        } else {
            runs.push_back({draw, casting ? draw->shadowMesh : draw->mesh,
                            casting ? draw->shadowSubMesh : draw->subMesh, index, 1, draw->Size()});
        }
        Instance& instance = _instances.emplace_back();
        std::memcpy(instance.model, glm::value_ptr(draw->model), sizeof instance.model);
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale,
        // where the model matrix itself would tilt them.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(draw->model)));
        std::memcpy(instance.normal, glm::value_ptr(normal), sizeof instance.normal);
        std::memcpy(instance.color, glm::value_ptr(draw->material->color), sizeof instance.color);
        instance.uvTransform[0] = draw->material->mainTextureScale.x;
        instance.uvTransform[1] = draw->material->mainTextureScale.y;
        instance.uvTransform[2] = draw->material->mainTextureOffset.x;
        instance.uvTransform[3] = draw->material->mainTextureOffset.y;
    }
}

void MeshBatches::Build(DrawList& list, const ClipVolume& view, const ClipVolume* sun) {
    // Both sorts come before any pointer to a draw is taken, because sorting moves the draws and
    // would leave earlier pointers on the wrong ones.
    std::sort(list.opaque.begin(), list.opaque.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.key < b.key; });
    std::sort(list.transparent.begin(), list.transparent.end(),
              [](const MeshDraw& a, const MeshDraw& b) { return a.depth > b.depth; });
    _instances.clear();
    const auto inView = [&](const std::vector<MeshDraw>& draws) {
        _chosen.clear();
        for (const MeshDraw& draw : draws) {
            if (!view.Excludes(draw.bounds)) _chosen.push_back(&draw);
        }
    };
    inView(list.opaque);
    AddRuns(_chosen, SameLook, false, _opaque);
    // Large surfaces (the ground, walls) last, in their order: what stands on them is drawn
    // first, so most of their hidden pixels fail the depth test before they are shaded. (A
    // stable sort would take a buffer from the heap every frame.)
    _large.clear();
    // Compacts in place: `kept` never passes the run being read, so nothing unread is overwritten.
    // Moving a run leaves its instances where they are, since `first` travels with it.
    size_t kept = 0;
    for (const MeshRun& run : _opaque) {
        if (run.size >= kLarge)
            _large.push_back(run);
        else
            _opaque[kept++] = run;
    }
    _opaque.resize(kept);
    _opaque.insert(_opaque.end(), _large.begin(), _large.end());
    inView(list.transparent);
    AddRuns(_chosen, SameLook, false, _transparent);
    // Cleared even without a sun, so that last frame's casters and their stale pointers are not
    // drawn.
    _casters.clear();
    if (sun) {
        // Casters the sun's box holds whose shadows can reach what the camera sees.
        _chosen.clear();
        for (const MeshDraw& draw : list.opaque) {
            if (draw.shadowMesh && !sun->Excludes(draw.bounds) &&
                !view.Excludes(ShadowFit::ShadowReach(draw.bounds, list.lightDirection)))
                _chosen.push_back(&draw);
        }
        std::sort(_chosen.begin(), _chosen.end(), CastsBefore);
        AddRuns(_chosen, SameShadow, true, _casters);
    }
}

void MeshBatches::Upload() {
    if (_instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    if (_instances.size() > _capacity) {
        // At least doubles, so a slowly growing scene seldom reallocates: with room for 100, the
        // 101st instance makes room for 200.
        _capacity = std::max(_instances.size(), _capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity * sizeof(Instance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)),
                    _instances.data());
}

void MeshBatches::DrawRun(const MeshRun& run, GlState& state) const {
    state.BindVertexArray(run.mesh->vao);
    BindInstances(run);
    const auto& [first, count] = run.mesh->subMeshes[run.subMesh];
    glDrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(run.count));
    ++state.Stats().drawCalls;
    state.Stats().triangles += static_cast<long>(count / 3) * run.count;
}

void MeshBatches::BindInstances(const MeshRun& run) const {
    const GpuMesh& mesh = *run.mesh;
    const size_t base = static_cast<size_t>(run.first) * sizeof(Instance);
    // The attributes' switches and divisors are the vertex array's own and stay; pointers to
    // the stream stay valid while it lives, whatever it holds this frame.
    const bool first = mesh.instanceBuffer != _buffer;
    // The vertex array remembers the last buffer and offset it was pointed at. A mesh drawn by
    // several runs is repointed for each, as their offsets differ: an instance is 33 floats, 132
    // bytes, so a run starting at instance 10 has base 1320.
    if (!first && mesh.instanceOffset == base) return;
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
    auto attribute = [&](const unsigned location, const int size, const size_t offset) {
        if (first) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offset));
    };
    // A matrix attribute takes one location per column: the model matrix uses 4 to 7, the normal
    // matrix 8 to 10, then colour 11 and texture placement 12. The shader's locations must agree.
    for (unsigned column = 0; column < 4; ++column)
        attribute(kFirstLocation + column, 4,
                  offsetof(Instance, model) + column * 4 * sizeof(float));
    for (unsigned column = 0; column < 3; ++column)
        attribute(kFirstLocation + 4 + column, 3,
                  offsetof(Instance, normal) + column * 3 * sizeof(float));
    attribute(kFirstLocation + 7, 4, offsetof(Instance, color));
    attribute(kFirstLocation + 8, 4, offsetof(Instance, uvTransform));
    mesh.instanceBuffer = _buffer;
    mesh.instanceOffset = base;
}

}  // namespace Engine::Rendering
