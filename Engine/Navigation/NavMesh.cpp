/*
 * Passes game code's static queries on to the runtime's navigation world, looked up anew on each
 * call; without a runtime or that service the answers are null, false or 0.
 */
#include "Engine/Navigation/NavMesh.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace Engine::Navigation {

NavigationWorld* NavMesh::World() {
    return Core::Runtime::Exists() ? Core::Runtime::Instance().GetService<NavigationWorld>()
                                   : nullptr;
}

bool NavMesh::NearestPoint(const Math::Vector3& position, float maxDistance, int areaMask,
                           NavigationPoint& hit) {
    // Cleared here as well, since without a world nothing else would overwrite the caller's old
    // hit.
    hit = NavigationPoint{};
    const NavigationWorld* world = World();
    return world && world->NearestPoint(position, maxDistance, areaMask, hit);
}

int NavMesh::CalculatePath(const Math::Vector3& from, const Math::Vector3& to,
                           std::span<Math::Vector3> corners) {
    const NavigationWorld* world = World();
    return world ? world->CalculatePath(from, to, corners) : 0;
}

}  // namespace Engine::Navigation
