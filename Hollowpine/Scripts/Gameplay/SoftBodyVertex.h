#pragma once
// The point mass of one soft-body vertex: a world position tied to a target by a damped spring.
// One Shake is one physics step; there is no time step in it, so velocity is in world units per
// step. A mass that comes to rest snaps onto its target and stops.
#include <cstdint>

#include "Engine/Math/Lanes.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Gameplay {

// A point as three components of type F: one point with float, four side by side with Lanes.
template <class F>
struct Point3 {
    F x, y, z;
};

// Below this the spring counts as at rest and the mass snaps onto its target.
inline constexpr float kSpringRestThreshold = 0.001f;

// One spring step of the mass at `position` with `velocity` towards `target`: stiffness s,
// inverse mass, damping d (the share of velocity kept). Writes the spring's force.
template <class F>
void StepSpring(const Point3<F>& target, Point3<F>& position, Point3<F>& velocity, Point3<F>& force,
                const float s, const float inverseMass, const float d) {
    using Engine::Math::Choose;
    using Engine::Math::Splat;
    const F stiffness = Splat<F>(s), perMass = Splat<F>(inverseMass), kept = Splat<F>(d);
    force = {(target.x - position.x) * stiffness, (target.y - position.y) * stiffness,
             (target.z - position.z) * stiffness};
    const Point3<F> acceleration{force.x * perMass, force.y * perMass, force.z * perMass};
    const Point3<F> newVelocity{(acceleration.x + velocity.x) * kept,
                                (acceleration.y + velocity.y) * kept,
                                (acceleration.z + velocity.z) * kept};
    const Point3<F> motion{acceleration.x + force.x + newVelocity.x,
                           acceleration.y + force.y + newVelocity.y,
                           acceleration.z + force.z + newVelocity.z};
    const auto atRest = (motion.x * motion.x + motion.y * motion.y) + motion.z * motion.z <
                        Splat<F>(kSpringRestThreshold * kSpringRestThreshold);
    position = {Choose(atRest, target.x, position.x + newVelocity.x),
                Choose(atRest, target.y, position.y + newVelocity.y),
                Choose(atRest, target.z, position.z + newVelocity.z)};
    // At rest it stops too: a velocity left to shrink by the damping alone never reaches zero
    // (it sticks at the smallest denormal float) and slows every step that touches it.
    const F zero = Splat<F>(0.0f);
    velocity = {Choose(atRest, zero, newVelocity.x), Choose(atRest, zero, newVelocity.y),
                Choose(atRest, zero, newVelocity.z)};
}

class SoftBodyVertex {
public:
    static constexpr float kRestThreshold = kSpringRestThreshold;

    std::int32_t ID = 0;
    Engine::Math::Vector3 Vertex{0.0f};  // in the object's local space, at start
    Engine::Math::Vector3 Position{0.0f};
    Engine::Math::Vector3 Velocity{0.0f};
    Engine::Math::Vector3 Force{0.0f};

    SoftBodyVertex() = default;
    SoftBodyVertex(std::int32_t id, const Engine::Math::Vector3& vertex,
                   const Engine::Math::Vector3& position)
        : ID(id), Vertex(vertex), Position(position) {}

    // One step towards `target` with mass m, stiffness s and damping d.
    void Shake(const Engine::Math::Vector3& target, const float m, const float s, const float d) {
        Point3<float> position{Position.x, Position.y, Position.z};
        Point3<float> velocity{Velocity.x, Velocity.y, Velocity.z};
        Point3<float> force{};
        StepSpring<float>({target.x, target.y, target.z}, position, velocity, force, s, 1.0f / m,
                          d);
        Position = {position.x, position.y, position.z};
        Velocity = {velocity.x, velocity.y, velocity.z};
        Force = {force.x, force.y, force.z};
    }

    static void Declare(Engine::Data::TypeDeclaration<SoftBodyVertex>& type);
};

}  // namespace Hollowpine::Scripts::Gameplay
