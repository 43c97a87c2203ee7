#pragma once
// How a polyline becomes a ribbon: the point that becomes the mesh origin, the scale of the
// point spacing (not of the cubes) and the step for thinning the points.
#include <cstdint>

#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Helpers {

struct PointsToMeshOptions {
    static void Declare(Engine::Data::TypeDeclaration<PointsToMeshOptions>& type);

    Engine::Math::Vector3 PivotPosition{0.0f};
    float WidthMultiply = 1.0f;
    // Every SkipStep-th point is kept; below 1 counts as 1.
    std::int32_t SkipStep = 1;
};

}  // namespace Hollowpine::Scripts::Helpers
