#pragma once
// One sub-mesh to draw with one material: what the collector hands the mesh passes.
#include <cstdint>

#include "Engine/Math/Vectors.h"

namespace Engine::Rendering {

class Material;
struct GpuMesh;

struct MeshDraw {
    // Opaque draws sort by it: shading, then texture, then material, then mesh, so the
    // costliest switch happens least.
    std::uint64_t key = 0;
    bool lit = true;
    const GpuMesh* mesh = nullptr;
    std::uint32_t subMesh = 0;
    const Material* material = nullptr;
    unsigned texture = 0;
    Math::Matrix4 model{1.0f};
    float depth = 0.0f;  // of its object, along the camera's forward axis
};

}  // namespace Engine::Rendering
