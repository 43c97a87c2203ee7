/*
 * Forwards the static queries and gravity calls to the runtime's PhysicsWorld service, looked up
 * afresh on every call so that no stale pointer is kept. With no world the queries give 0 or
 * false, Gravity gives the default pull of 9.81 downwards and SetGravity does nothing.
 */
#include "Engine/Physics/Physics.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine::Physics {

PhysicsWorld* Physics::World() {
    return Core::Runtime::Exists() ? Core::Runtime::Instance().GetService<PhysicsWorld>() : nullptr;
}

int Physics::SphereOverlap(const Math::Vector3& center, float radius, std::uint32_t layerMask,
                           std::vector<Collider*>& out, QueryTriggerInteraction triggers) {
    out.clear();
    const PhysicsWorld* world = World();
    return world ? world->SphereOverlap(center, radius, layerMask, out, triggers) : 0;
}

bool Physics::Raycast(const Math::Vector3& origin, const Math::Vector3& direction, RayHit& hit,
                      float maxDistance, std::uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    const PhysicsWorld* world = World();
    return world && world->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Splits the segment into a unit direction and a length, so (0, 0, 0) to (0, 3, 4) becomes a ray
// along (0, 0.6, 0.8) with reach 5. Coinciding ends return early, before the division by zero.
bool Physics::LineTest(const Math::Vector3& from, const Math::Vector3& to, RayHit& hit,
                       std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    const Math::Vector3 along = to - from;
    const float length = glm::length(along);
    if (length <= 0.0f) return false;
    return Raycast(from, along / length, hit, length, layerMask, triggers);
}

Math::Vector3 Physics::Gravity() {
    const PhysicsWorld* world = World();
    return world ? world->Gravity() : Math::Vector3{0.0f, -9.81f, 0.0f};
}

void Physics::SetGravity(const Math::Vector3& gravity) {
    if (PhysicsWorld* world = World()) world->SetGravity(gravity);
}

}  // namespace Engine::Physics
