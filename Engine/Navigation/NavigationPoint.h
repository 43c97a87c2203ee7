#pragma once
// The nearest navigation-mesh point that a sample found.
#include "Engine/Math/Vectors.h"

namespace Engine::Navigation {

struct NavigationPoint {
    Math::Vector3 position{0.0f};
    float distance = 0.0f;
    int mask = 0;  // area bits of the polygon found
    bool hit = false;
};

}  // namespace Engine::Navigation
