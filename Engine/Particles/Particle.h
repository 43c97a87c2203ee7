#pragma once
// One live particle, as the renderer reads it: world position, size, colour, life left.
#include "Engine/Math/Vectors.h"

namespace Engine::Particles {

struct Particle {
    Math::Vector3 position{0.0f};  // world, refreshed every frame
    Math::Vector3 velocity{0.0f};  // world units per second
    Math::Vector4 color{1.0f};
    float size = 1.0f;
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    // In the system's simulation space (its local frame, or the world).
    Math::Vector3 simulatedPosition{0.0f};
    Math::Vector3 simulatedVelocity{0.0f};
};

}  // namespace Engine::Particles
