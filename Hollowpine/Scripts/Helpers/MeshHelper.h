#pragma once
// Turns a polyline in the XY plane (a finger stroke) into one solid ribbon: a unit cube per
// kept point, one unit deep along Z, and bridging faces between neighbouring cubes. The mesh
// is optimised for rendering afterwards, which reorders vertices and triangles but never
// changes the shape. Stateless.
#include <span>

#include "Engine/Math/Vectors.h"
#include "Hollowpine/Scripts/Helpers/PointsToMeshOptions.h"
#include "Hollowpine/Scripts/Helpers/PointsToMeshResult.h"

namespace Hollowpine::Scripts::Helpers {

class MeshHelper {
public:
    // All points, pivoted on the first (an empty list gives an empty mesh).
    static PointsToMeshResult PointsToMesh(std::span<const Engine::Math::Vector3> points);
    static PointsToMeshResult PointsToMesh(std::span<const Engine::Math::Vector3> points,
                                           const PointsToMeshOptions& options);
    // The inclusive index range, clamped to the points; an empty or inverted range gives a
    // mesh without vertices.
    static PointsToMeshResult PointsToMesh(std::span<const Engine::Math::Vector3> points,
                                           int fromIdx, int toIdx,
                                           const PointsToMeshOptions& options);
};

}  // namespace Hollowpine::Scripts::Helpers
