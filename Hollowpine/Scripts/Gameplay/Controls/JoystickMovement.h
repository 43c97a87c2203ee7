#pragma once
// A floating joystick: the knob and its ring appear where the pointer goes down, and while it
// is held each physics step drives the character in the drag's direction (full speed from a
// drag of one pixel) in one of three planes: a rigid body at `speed`, or with useNavMesh (XZ
// only) the navigation agent on the same object at its own speed. Releasing the pointer stops
// it; so does switching control off mid-drag, and a held pointer then steers nothing until it
// is pressed again.
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"
#include "Hollowpine/Scripts/Definitions/JoystickMovementType.h"
#include "Hollowpine/Scripts/Gameplay/Controls/Movement.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Navigation {
class NavigationAgent;
}
namespace Engine::Physics {
class Rigidbody;
}
namespace Engine::UI {
class RectLayout;
}

namespace Hollowpine::Scripts::Gameplay::Controls {

class JoystickMovement : public Movement {
public:
    static void Declare(Engine::Data::TypeDeclaration<JoystickMovement>& type);

    static constexpr float kKnobTravelFactor = 0.5f;  // of the ring's drawn width
    static constexpr float kFullSpeedDrag = 1.0f;     // pixels

    Engine::Core::Ref<Engine::Core::Transform> joystickCircle;
    Engine::Core::Ref<Engine::Core::Transform> joystickOuterCircle;
    Definitions::JoystickMovementType type = Definitions::JoystickMovementType::XZ;
    bool useNavMesh = false;
    float speed = 0.0f;

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDisable() override;

    using Movement::Move;
    // Sets the velocity for a direction of length at most 1 (screen right and up), then
    // Movement::Move. Throws std::out_of_range for a type outside the three planes.
    virtual void Move(const Engine::Math::Vector2& direction);
    void Stop() override;

    virtual bool IsControlEnabled() const { return _isControlEnabled; }
    virtual void SetIsControlEnabled(bool enabled);

protected:
    bool isTouching = false;

private:
    void ShowJoystick(bool shown);
    // Half the ring's drawn width.
    float KnobTravel() const;
    void EndDrag();

    Engine::Math::Vector2 _pointA{0.0f};
    Engine::Math::Vector2 _pointB{0.0f};
    Engine::Core::Ref<Engine::UI::RectLayout> _outerCircleRectTransform;
    Engine::Core::Ref<Engine::Navigation::NavigationAgent> _navMeshAgent;
    Engine::Core::Ref<Engine::Physics::Rigidbody> _rigidbody;
    bool _isControlEnabled = true;
};

}  // namespace Hollowpine::Scripts::Gameplay::Controls
