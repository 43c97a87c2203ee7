#pragma once
// The frame's mesh draws as runs of instances: draws that share a program, texture, culling
// and sub-mesh become one instanced draw, each instance carrying its model and normal
// matrices, colour and texture placement in one stream buffer written once a frame. The
// opaque runs come in key order (see MeshDraw), large surfaces last, the blended ones farthest
// first; only draws inside the camera's view make them. The shadow pass has runs of its own:
// the opaque casters inside the sun's box, a run for each mesh and culling whatever their
// shading or texture, since depth is all it writes.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Rendering {

struct DrawList;
struct MeshDraw;

struct GpuMesh;

struct MeshRun {
    const MeshDraw* draw = nullptr;  // the first; every draw of a run shares its state
    const GpuMesh* mesh = nullptr;   // what it draws: the draws' mesh, or their shadow shape
    std::uint32_t subMesh = 0;
    std::uint32_t first = 0;  // instance index in the stream
    std::uint32_t count = 0;
    float size = 0.0f;  // its largest instance's longest side
};

class ClipVolume;
class GlState;

class MeshBatches {
public:
    // The first attribute location the instances use, and how many they take.
    static constexpr unsigned kFirstLocation = 4;
    static constexpr unsigned kLocations = 9;

    void Initialise();
    void Free();

    // Sorts the list's mesh draws in place, lays out their instances and forms the runs: the
    // mesh passes' of what `view` does not exclude, the casters' of what `sun` does not (none
    // without a sun). Touches no graphics state.
    void Build(DrawList& list, const ClipVolume& view, const ClipVolume* sun);
    // Writes the built instances to the stream buffer; call before drawing any run.
    void Upload();
    const std::vector<MeshRun>& Opaque() const { return _opaque; }
    const std::vector<MeshRun>& Transparent() const { return _transparent; }
    const std::vector<MeshRun>& Casters() const { return _casters; }

    // Points the instance attributes of the run's vertex array, bound, at the run's instances,
    // unless they point there already (the same run's place in the last frame). The vertex
    // arrays pointed from here must go before the stream does (Free) or with it.
    void BindInstances(const MeshRun& run) const;
    // Binds the run's mesh and instances and draws every instance in one call, counted in the
    // state's statistics; the pass has set the program, texture and culling.
    void DrawRun(const MeshRun& run, GlState& state) const;

private:
    struct Instance {
        float model[16];
        float normal[9];
        float color[4];
        float uvTransform[4];
    };
    // Runs of consecutive draws `same` groups, each drawing the shape `casting` picks.
    template <class SameRun>
    void AddRuns(const std::vector<const MeshDraw*>& draws, SameRun same, bool casting,
                 std::vector<MeshRun>& runs);

    unsigned _buffer = 0;
    size_t _capacity = 0;  // instances
    std::vector<Instance> _instances;
    std::vector<MeshRun> _opaque;
    std::vector<MeshRun> _transparent;
    std::vector<MeshRun> _casters;
    std::vector<MeshRun> _large;  // the opaque runs of large surfaces, while they move last
    std::vector<const MeshDraw*> _chosen;  // the draws of the runs being formed, in order
};

}  // namespace Engine::Rendering
