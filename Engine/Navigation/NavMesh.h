#pragma once
// Queries on the live navigation mesh for game code. Areas: the floor is area 0, so its mask
// bit is 1; kAllAreas takes every area. Without a navigation mesh nothing is found.
#include <span>

#include "Engine/Math/Vectors.h"
#include "Engine/Navigation/NavigationPoint.h"

namespace Engine::Navigation {

class NavigationWorld;

class NavMesh {
public:
    static constexpr int kWalkableAreaMask = 1;
    static constexpr int kAllAreas = -1;

    // The mesh point nearest to `position` within `maxDistance` on the areas of `areaMask`.
    static bool NearestPoint(const Math::Vector3& position, float maxDistance, int areaMask,
                             NavigationPoint& hit);
    // The corners of the shortest walk over open ground from `from` towards `to`, the last one
    // at `to` (or the nearest reachable point); how many were written, at most corners.size(),
    // 0 without a mesh or when either end is off it. Allocates nothing.
    static int CalculatePath(const Math::Vector3& from, const Math::Vector3& to,
                             std::span<Math::Vector3> corners);
    // The runtime's navigation world, or null.
    static NavigationWorld* World();
};

}  // namespace Engine::Navigation
