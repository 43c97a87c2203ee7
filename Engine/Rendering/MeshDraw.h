#pragma once
// One sub-mesh to draw with one material: what the collector hands the mesh passes.
#include <algorithm>
#include <cstdint>

#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/Bounds.h"

namespace Engine::Rendering {

class Material;
struct GpuMesh;

struct MeshDraw {
    // Opaque draws sort by it: shading, then texture, culling and mesh (what a run of
    // instances shares, the costliest switch first), then nearest first within a run, so
    // hidden surfaces fail the depth test before they are shaded.
    std::uint64_t key = 0;
    bool lit = true;
    bool textured = false;  // false samples no texture: white
    const GpuMesh* mesh = nullptr;
    std::uint32_t subMesh = 0;
    // What the shadow pass draws for it (the mesh's shadow shape, or the mesh); none: it casts
    // nothing.
    const GpuMesh* shadowMesh = nullptr;
    std::uint32_t shadowSubMesh = 0;
    const Material* material = nullptr;
    unsigned texture = 0;
    Math::Matrix4 model{1.0f};
    float depth = 0.0f;  // of its object, along the camera's forward axis
    Bounds bounds;       // in the world

    // The longest side of its world bounds.
    float Size() const {
        return 2.0f * std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
    }
};

}  // namespace Engine::Rendering
