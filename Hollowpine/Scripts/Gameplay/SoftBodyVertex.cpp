#include "Hollowpine/Scripts/Gameplay/SoftBodyVertex.h"

#include <glm/geometric.hpp>

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Gameplay {

void SoftBodyVertex::Shake(const Engine::Math::Vector3& target, const float m, const float s,
                           const float d) {
    const Engine::Math::Vector3 force = (target - Position) * s;
    Velocity = (force / m + Velocity) * d;
    Position += Velocity;
    Force = force;
    if (glm::length(force / m + force + Velocity) < kRestThreshold) Position = target;
}

void SoftBodyVertex::Declare(Engine::Data::TypeDeclaration<SoftBodyVertex>& type) {
    type.Field("ID", &SoftBodyVertex::ID)
        .Field("Vertex", &SoftBodyVertex::Vertex)
        .Field("Position", &SoftBodyVertex::Position)
        .Field("Velocity", &SoftBodyVertex::Velocity)
        .Field("Force", &SoftBodyVertex::Force);
}

}  // namespace Hollowpine::Scripts::Gameplay
