#pragma once
// A particle striking a collider: where, the surface's normal there, and how fast it flew.
#include "Engine/Math/Vectors.h"

namespace Engine::Physics {
class Collider;
}

namespace Engine::Particles {

struct ParticleHitPoint {
    Math::Vector3 intersection{0.0f};
    Math::Vector3 normal{0.0f};
    Math::Vector3 velocity{0.0f};
    // Valid during the frame of the hit.
    Physics::Collider* collider = nullptr;
};

}  // namespace Engine::Particles
