#pragma once
// What the ribbon builder hands back: the new mesh (the caller's to keep) and the kept points,
// pivoted and scaled, one per cube in order.
#include <memory>
#include <vector>

#include "Engine/Math/Vectors.h"
#include "Engine/Rendering/Mesh.h"

namespace Hollowpine::Scripts::Helpers {

struct PointsToMeshResult {
    std::shared_ptr<Engine::Rendering::Mesh> Mesh;
    std::vector<Engine::Math::Vector3> Points;
};

}  // namespace Hollowpine::Scripts::Helpers
