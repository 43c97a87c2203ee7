/*
 * Turns a finger's drag or held keys into movement of the navigation agent and draws the on-screen
 * joystick. OnFrame reads the input and stores _steering, OnPhysicsStep applies it to the agent,
 * and OnAfterFrame hands the resulting speed to the animator. Finger and keys share _isTouching,
 * and _steeredByKeys tells which of them is steering. _pointA is where the press began and _pointB
 * where the finger is now, so their difference is the drag.
 */
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/UI/RectLayout.h"

namespace Brightyard::Gameplay::Controls {

using Engine::Input::Input;
using Engine::Math::Vector2;
using Engine::Math::Vector3;

namespace {

constexpr std::uint32_t kSpeed = Engine::Animation::Animator::StringToHash("Speed");

// Shortens the vector to `maxLength`, keeping its direction.
Vector2 ClampMagnitude(const Vector2& v, const float maxLength) {
    // A vector (3, 4) with a limit of 1 has length 5 and becomes (0.6, 0.8). Shorter vectors come
    // back unchanged, and the test for a positive length keeps a zero vector out of the division.
    const float length = glm::length(v);
    return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

}  // namespace

void PlayerMovement::OnCreate() {
    navMeshAgent = GetObject().FindComponent<Engine::Navigation::NavigationAgent>();
    _animator = GetObject().FindComponent<Engine::Animation::Animator>();
    if (Engine::Core::Transform* ring = joystickOuterCircle.Get())
        _outerCircleRectTransform = ring->GetObject().FindComponent<Engine::UI::RectLayout>();
}

void PlayerMovement::ShowJoystick(const bool shown) {
    for (Engine::Core::Transform* circle : {joystickCircle.Get(), joystickOuterCircle.Get()}) {
        if (!circle) continue;
        // Shown first, then placed: a circle's first showing applies the scene's anchored
        // position, which would otherwise win over the press point.
        circle->GetObject().SetActive(shown);
        if (shown) circle->SetPosition({_pointA.x, _pointA.y, 0.0f});
    }
}

float PlayerMovement::RingWidthPixels() const {
    const Engine::UI::RectLayout* ring = _outerCircleRectTransform.Get();
    // A width of 0 makes the knob's limit 0 as well, so without a ring the knob stays on the press
    // point.
    if (!ring) return 0.0f;
    // The drawn width: the rectangle's size in canvas units times the canvas's scale, which
    // is how many screen pixels a unit covers at this window size.
    Engine::Math::Vector3 corners[4];
    ring->GetWorldCorners(corners);
    return glm::length(corners[3] - corners[0]);
}

void PlayerMovement::OnFrame() {
    // Runs before the keys are read, so a press in this frame has already cleared _steeredByKeys
    // and wins over keys that are still held.
    FollowPointer();
    // A finger on the screen wins; keys steer only while none is down.
    if (!_isTouching || _steeredByKeys) FollowKeys();
    // Computed even when nothing steers; the last drag may remain here after the finger lifts, and
    // OnPhysicsStep ignores it because _isTouching is false.
    _steering =
        _steeredByKeys ? Input::Steering() : ClampMagnitude(_pointB - _pointA, kDirectionClamp);
}

void PlayerMovement::FollowPointer() {
    if (Input::PointerDown()) {
        _pointA = Input::PointerPosition();
        // The offset starts at zero, not at the last drag's end point.
        _pointB = _pointA;
        ShowJoystick(true);
        _isTouching = true;
        _steeredByKeys = false;
    } else if (_steeredByKeys) {
        // While keys steer, a held or lifted pointer is ignored, so it can neither move _pointB
        // nor end the steering. Only a new press, handled above, takes over.
        return;
    } else if (Input::PointerHeld() && _isTouching) {
        _pointB = Input::PointerPosition();
    } else if (Input::PointerUp() && _isTouching) {
        _isTouching = false;
        ShowJoystick(false);
    }
}

void PlayerMovement::FollowKeys() {
    const bool held = Input::SteeringHeld();
    // Only a change goes further. If keys are still held when a finger lifts, _steeredByKeys is
    // false and held is true, so the keys take over in that same frame.
    if (held == _steeredByKeys) return;
    // Held keys are a finger down, released ones a finger lifted; no joystick either way.
    _steeredByKeys = held;
    _isTouching = held;
    _pointA = _pointB = Vector2(0.0f);
}

void PlayerMovement::OnAppPause(const bool paused) {
    // The lift may go unseen while the app is paused, so the drag ends here. A finger still down
    // afterwards does nothing until a new press, because the held branch needs _isTouching.
    if (!paused || !_isTouching) return;
    _isTouching = false;
    _steeredByKeys = false;
    _steering = Vector2(0.0f);
    ShowJoystick(false);
}

void PlayerMovement::OnPhysicsStep() {
    // Returning here leaves the agent's velocity alone, so a walk begun by Goto is not overwritten
    // while nobody steers.
    if (!_isTouching || !_isControlEnabled) return;
    const Vector2 direction = _steering;

    if (Engine::Navigation::NavigationAgent* agent = navMeshAgent.Get()) {
        const float s = agent->speed;
        // Screen right and up become world x and z. A steering of (0.6, 0.8) at speed 5 gives (3,
        // 0, 4), so a short drag walks more slowly than a long one.
        agent->SetVelocity({direction.x * s, 0.0f, direction.y * s});
    }
    if (const Engine::Core::Transform* target = _lookTarget.Get()) TurnTowards(*target);
    if (_steeredByKeys) return;
    // The knob follows the same drag as the steering but has its own limit, taken from the ring's
    // drawn width so that it fits at any window size.
    const Vector2 knobOffset =
        ClampMagnitude(_pointB - _pointA, RingWidthPixels() * kKnobRadiusFactor);
    if (Engine::Core::Transform* knob = joystickCircle.Get())
        knob->SetPosition({_pointA.x + knobOffset.x, _pointA.y + knobOffset.y, 0.0f});
}

void PlayerMovement::TurnTowards(const Engine::Core::Transform& target) {
    Engine::Core::Transform& self = GetTransform();
    // Only the yaw of the direction is used; pitch and roll stay as they are, so a target higher
    // or lower than the player does not tilt the body.
    const float yaw =
        Engine::Math::EulerAngles(Engine::Math::LookRotation(target.Position() - self.Position()))
            .y;
    const Vector3 current = self.EulerAngles();
    const auto goal = Engine::Math::Euler({current.x, yaw + kLookYawOffset, current.z});
    // Limited to 1 so that a long frame cannot turn past the goal: a product of 1.4 simply lands
    // on it.
    const float t = std::clamp(Engine::Core::Time::DeltaTime() * kRotationBlend, 0.0f, 1.0f);
    self.SetRotation(glm::slerp(self.Rotation(), goal, t));
}

void PlayerMovement::OnAfterFrame() {
    if (!_animator) return;
    const Engine::Navigation::NavigationAgent* agent = navMeshAgent.Get();
    // Uses the agent's actual velocity rather than the steering, so walks started by Goto are
    // animated too.
    _animator->SetFloat(kSpeed, agent ? glm::length(agent->Velocity()) : 0.0f);
}

void PlayerMovement::Goto(const Vector3& goPosition) {
    if (Engine::Navigation::NavigationAgent* agent = navMeshAgent.Get())
        agent->SetDestination(goPosition);
}

bool PlayerMovement::IsNavMeshStopped() const {
    const Engine::Navigation::NavigationAgent* agent = navMeshAgent.Get();
    // Judges by speed, not by distance to the destination, so an agent held up on its way also
    // counts as stopped, as does a player without an agent.
    return !agent || glm::length(agent->Velocity()) < kStoppedThreshold;
}

void PlayerMovement::SetLookTarget(Engine::Core::Transform* target) {
    _lookTarget = target;
    // With a target set, TurnTowards writes the rotation, so the agent's own turning is switched
    // off to keep the two from working against each other. Clearing the target gives turning back
    // to the agent.
    if (Engine::Navigation::NavigationAgent* agent = navMeshAgent.Get())
        agent->angularSpeed = _lookTarget ? 0.0f : kUnlimitedTurn;
}

void PlayerMovement::SetIsRotationEnable(const bool enabled) {
    // Writes the same angularSpeed as SetLookTarget, so whichever is called last decides whether
    // the agent turns the body.
    if (Engine::Navigation::NavigationAgent* agent = navMeshAgent.Get())
        agent->angularSpeed = enabled ? kUnlimitedTurn : 0.0f;
}

void PlayerMovement::Declare(Engine::Data::TypeDeclaration<PlayerMovement>& type) {
    type.Field("joystickCircle", &PlayerMovement::joystickCircle)
        .Field("joystickOuterCircle", &PlayerMovement::joystickOuterCircle)
        .State("navMeshAgent", &PlayerMovement::navMeshAgent)
        .State("_isTouching", &PlayerMovement::_isTouching)
        .State("_pointA", &PlayerMovement::_pointA)
        .State("_pointB", &PlayerMovement::_pointB)
        .State("_steeredByKeys", &PlayerMovement::_steeredByKeys)
        .State("_steering", &PlayerMovement::_steering)
        .State("_lookTarget", &PlayerMovement::_lookTarget)
        .State("IsControlEnabled", &PlayerMovement::_isControlEnabled);
}

}  // namespace Brightyard::Gameplay::Controls

ENGINE_COMPONENT(Brightyard::Gameplay::Controls::PlayerMovement);
