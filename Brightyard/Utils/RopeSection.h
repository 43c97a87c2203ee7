#pragma once
// One point mass of a rope: where it is and how fast it moves, in world units.
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Utils {

struct RopeSection {
    Engine::Math::Vector3 pos{0.0f};
    Engine::Math::Vector3 vel{0.0f};

    RopeSection() = default;
    explicit RopeSection(const Engine::Math::Vector3& position) : pos(position) {}

    static const RopeSection zero;

    static void Declare(Engine::Data::TypeDeclaration<RopeSection>& type);
};

}  // namespace Brightyard::Utils
