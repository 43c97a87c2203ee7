#pragma once
// Queries on the live physics world for game code: colliders within a sphere, ray and line
// tests. They see colliders at the pose of the last physics step (colliders enabled since
// then at their pose when enabled). Without a physics world they find nothing.
#include <cstdint>
#include <limits>
#include <vector>

#include "Engine/Math/Vectors.h"
#include "Engine/Physics/RayHit.h"

namespace Engine::Physics {

class Collider;
class PhysicsWorld;

class Physics {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Clears `out`, then fills it with the colliders on `layerMask` that touch the sphere, in
    // the order they joined the world. Allocates nothing when `out` has room.
    static int SphereOverlap(const Math::Vector3& center, float radius, std::uint32_t layerMask,
                             std::vector<Collider*>& out,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The nearest hit along the ray. A ray that starts inside a box, sphere or capsule does not
    // see that collider.
    static bool Raycast(const Math::Vector3& origin, const Math::Vector3& direction, RayHit& hit,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool LineTest(const Math::Vector3& from, const Math::Vector3& to, RayHit& hit,
                         std::uint32_t layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static Math::Vector3 Gravity();
    static void SetGravity(const Math::Vector3& gravity);

    // The runtime's physics world, or null.
    static PhysicsWorld* World();
};

}  // namespace Engine::Physics
