#pragma once
// Holds its object at one world rotation after the frame's motion, whatever its parent does:
// a label on a turning character keeps facing the follow camera.
#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Utils {

class FixedWorldRotation : public Engine::Core::Component {
public:
    Engine::Math::Vector3 rotation{0.0f};  // Euler degrees, world

    void OnAfterFrame() override;

    static void Declare(Engine::Data::TypeDeclaration<FixedWorldRotation>& type);
};

}  // namespace Brightyard::Utils
