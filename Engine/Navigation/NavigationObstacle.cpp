/*
 * Supplies an obstacle's world corners through NavigationBox and tells the navigation world to
 * close or open the obstacle's footprint as the component is enabled or disabled.
 */
#include "Engine/Navigation/NavigationObstacle.h"

#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Navigation/NavigationWorld.h"

namespace Engine::Navigation {

std::array<Math::Vector3, 8> NavigationObstacle::WorldCorners() const {
    return NavigationBox(GetObject(), center, size);
}

void NavigationObstacle::OnEnable() {
    // Without a world nothing is sent; a later mesh build reads the obstacle's active state for
    // itself.
    if (NavigationWorld* world = NavMesh::World()) world->SetObstacleBlocking(*this, true);
}

void NavigationObstacle::OnDisable() {
    if (NavigationWorld* world = NavMesh::World()) world->SetObstacleBlocking(*this, false);
}

void NavigationObstacle::Declare(Data::TypeDeclaration<NavigationObstacle>& type) {
    type.Field("center", &NavigationObstacle::center)
        .Range(-100000, 100000)
        .Field("size", &NavigationObstacle::size)
        .Range(0, 10000);
}

}  // namespace Engine::Navigation

ENGINE_COMPONENT(Engine::Navigation::NavigationObstacle);
