#pragma once
// The point mass of one soft-body vertex: a world position tied to a target by a damped spring.
// One Shake is one physics step; there is no time step in it, so velocity is in world units per
// step.
#include <cstdint>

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
    // kept).
    void Shake(const Engine::Math::Vector3& target, float m, float s, float d);

    static void Declare(Engine::Data::TypeDeclaration<SoftBodyVertex>& type);
};

}  // namespace Hollowpine::Scripts::Gameplay
