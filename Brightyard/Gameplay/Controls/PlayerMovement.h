#pragma once
// One-finger steering: a floating joystick appears where the pointer goes down, and while it
// is held the character walks at its agent's full speed in the drag's direction (screen right
// is world +x, screen up is world +z). Drags shorter than a pixel walk proportionally slower.
// Arrow keys, WASD or a gamepad's stick steer the same way when no finger is down: a held key
// is a held finger (IsMoving) with no joystick shown, no key a lifted finger.
// Pointer handling runs per frame, steering per physics step on the navigation agent; both
// read the one steering direction the frame worked out.
#include <limits>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Animation {
class Animator;
}
namespace Engine::Navigation {
class NavigationAgent;
}
namespace Engine::UI {
class RectLayout;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay::Controls {

class PlayerMovement : public Engine::Core::Component {
public:
    static constexpr float kDirectionClamp = 1.0f;    // pixels
    static constexpr float kKnobRadiusFactor = 0.5f;  // of the outer ring's width
    static constexpr float kLookYawOffset = 45.0f;    // degrees
    static constexpr float kRotationBlend = 6.0f;     // per second
    static constexpr float kStoppedThreshold = 0.1f;  // units per second
    static constexpr float kUnlimitedTurn = std::numeric_limits<float>::max();

    Engine::Core::Ref<Engine::Core::Transform> joystickCircle;
    Engine::Core::Ref<Engine::Core::Transform> joystickOuterCircle;
    Engine::Core::Ref<Engine::Navigation::NavigationAgent> navMeshAgent;

    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnAfterFrame() override;
    // A stop lifts the finger: a press or release while stopped is never seen by the walk.
    void OnAppPause(bool paused) override;

    void Goto(const Engine::Math::Vector3& goPosition);
    bool IsNavMeshStopped() const;
    bool IsMoving() const { return _isTouching; }
    bool IsControlEnabled() const { return _isControlEnabled; }
    void SetIsControlEnabled(bool enabled) { _isControlEnabled = enabled; }
    Engine::Core::Transform* LookTarget() const { return _lookTarget.Get(); }
    void SetLookTarget(Engine::Core::Transform* target);
    void SetIsRotationEnable(bool enabled);

    static void Declare(Engine::Data::TypeDeclaration<PlayerMovement>& type);

private:
    void ShowJoystick(bool shown);
    void FollowPointer();
    void FollowKeys();
    // The outer ring's width on screen, in pixels like the pointer.
    float RingWidthPixels() const;
    void TurnTowards(const Engine::Core::Transform& target);

    bool _isTouching = false;
    Engine::Math::Vector2 _pointA{0.0f};
    Engine::Math::Vector2 _pointB{0.0f};
    // Keys or the stick steer (not the finger).
    bool _steeredByKeys = false;
    // Where this frame steers: at most 1 long, screen right and up.
    Engine::Math::Vector2 _steering{0.0f};
    Engine::Core::Ref<Engine::Core::Transform> _lookTarget;
    Engine::Core::Ref<Engine::UI::RectLayout> _outerCircleRectTransform;
    Engine::Core::Ref<Engine::Animation::Animator> _animator;
    bool _isControlEnabled = true;
};

}  // namespace Brightyard::Gameplay::Controls
