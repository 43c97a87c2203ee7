#pragma once
// What a ray or line test found: the nearest hit along it.
#include "Engine/Math/Vectors.h"

namespace Engine::Physics {

class Collider;

struct RayHit {
    Math::Vector3 point{0.0f};
    Math::Vector3 normal{0.0f};  // faces the ray's origin
    float distance = 0.0f;
    Collider* collider = nullptr;
    // On mesh colliders: interpolated from the struck triangle's texture coordinates.
    Math::Vector2 textureCoord{0.0f};
    int triangleIndex = -1;
};

// Whether queries see trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

}  // namespace Engine::Physics
