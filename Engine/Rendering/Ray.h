#pragma once
// A half-line from an origin along a unit direction.
#include "Engine/Math/Vectors.h"

namespace Engine::Rendering {

struct Ray {
    Math::Vector3 origin{0.0f};
    Math::Vector3 direction{0.0f, 0.0f, 1.0f};
    Math::Vector3 GetPoint(const float distance) const { return origin + direction * distance; }
};

}  // namespace Engine::Rendering
