#include "Engine/Navigation/NavMesh.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace Engine::Navigation {

NavigationWorld* NavMesh::World() {
    return Core::Runtime::Exists() ? Core::Runtime::Instance().GetService<NavigationWorld>()
                                   : nullptr;
}

bool NavMesh::SamplePosition(const Math::Vector3& position, float maxDistance, int areaMask,
                             NavMeshHit& hit) {
    hit = NavMeshHit{};
    const NavigationWorld* world = World();
    return world && world->SamplePosition(position, maxDistance, areaMask, hit);
}

}  // namespace Engine::Navigation
