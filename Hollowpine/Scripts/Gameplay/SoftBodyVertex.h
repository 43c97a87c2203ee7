#pragma once
// The point mass of one soft-body vertex: a world position tied to a target by a damped spring.
// One Shake is one physics step; there is no time step in it, so velocity is in world units per
// step. A mass that comes to rest snaps onto its target and stops.
#include <bit>
#include <cstdint>

#include <glm/geometric.hpp>

#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Gameplay {

class SoftBodyVertex {
public:
    // Below this the spring counts as at rest and the mass snaps onto its target.
    static constexpr float kRestThreshold = 0.001f;

    std::int32_t ID = 0;
    Engine::Math::Vector3 Vertex{0.0f};  // in the object's local space, at start
    Engine::Math::Vector3 Position{0.0f};
    Engine::Math::Vector3 Velocity{0.0f};
    Engine::Math::Vector3 Force{0.0f};

    SoftBodyVertex() = default;
    SoftBodyVertex(std::int32_t id, const Engine::Math::Vector3& vertex,
                   const Engine::Math::Vector3& position)
        : ID(id), Vertex(vertex), Position(position) {}

    // One step towards `target` with mass m, stiffness s and damping d (the share of velocity
    // kept). Inline: the soft body runs it for every vertex of every step.
    void Shake(const Engine::Math::Vector3& target, const float m, const float s, const float d) {
        const Engine::Math::Vector3 force = (target - Position) * s;
        // Times the inverse mass, which the soft body's loop computes once for all vertices.
        const Engine::Math::Vector3 acceleration = force * (1.0f / m);
        const Engine::Math::Vector3 velocity = (acceleration + Velocity) * d;
        const Engine::Math::Vector3 moved = Position + velocity;
        const Engine::Math::Vector3 motion = acceleration + force + velocity;
        const bool atRest = glm::dot(motion, motion) < kRestThreshold * kRestThreshold;
        // Chosen by bit masks, never by a branch: masses come to rest in no order a branch
        // predictor could follow, and each missed guess costs more than the rest of the step.
        const std::uint32_t take = 0u - static_cast<std::uint32_t>(atRest);
        const auto choose = [take](const float rest, const float free) {
            return std::bit_cast<float>((std::bit_cast<std::uint32_t>(rest) & take) |
                                        (std::bit_cast<std::uint32_t>(free) & ~take));
        };
        Force = force;
        Position = {choose(target.x, moved.x), choose(target.y, moved.y),
                    choose(target.z, moved.z)};
        // At rest it stops too: a velocity left to shrink by the damping alone never reaches
        // zero (it sticks at the smallest denormal float) and slows every step that touches it.
        Velocity = {choose(0.0f, velocity.x), choose(0.0f, velocity.y), choose(0.0f, velocity.z)};
    }

    static void Declare(Engine::Data::TypeDeclaration<SoftBodyVertex>& type);
};

}  // namespace Hollowpine::Scripts::Gameplay
