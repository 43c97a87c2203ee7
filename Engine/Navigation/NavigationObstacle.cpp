#include "Engine/Navigation/NavigationObstacle.h"

#include "Engine/Core/Object.h"
#include "Engine/Navigation/NavigationFloor.h"

namespace Engine::Navigation {

std::array<Math::Vector3, 8> NavigationObstacle::WorldCorners() const {
    return NavigationBox(GetObject(), center, size);
}

}  // namespace Engine::Navigation
