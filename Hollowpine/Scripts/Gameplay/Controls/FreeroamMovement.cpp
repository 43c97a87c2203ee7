/*
 * Turns a drag into walking by a navigation agent. OnFrame remembers where the pointer went down,
 * makes a heading of the offset from that point while it is held, and hands the heading to Move,
 * which faces the object that way and gives the agent a velocity along its forward axis.
 * Releasing, disabling and losing control mid-drag all meet in StopAgent, but disabling goes round
 * Stop and so halts the agent without running Movement::Stop.
 */
#include "Hollowpine/Scripts/Gameplay/Controls/FreeroamMovement.h"

#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Platform/Log.h"

namespace Hollowpine::Scripts::Gameplay::Controls {

using Engine::Input::Input;
using Engine::Math::Vector2;
using Engine::Math::Vector3;

namespace {

constexpr float kDegreesPerRadian = 180.0f / 3.1415927f;

}  // namespace

// With offsetRotation -90, a drag of (0, 10) has the angle 90 and gives -(-90 + 90) = 0. Only the
// drag's direction counts, not its length.
float FreeroamMovement::HeadingOf(const Vector2& offset, const float offsetRotation) {
    const float angle = std::atan2(offset.y, offset.x) * kDegreesPerRadian;
    return -(offsetRotation + angle);
}

void FreeroamMovement::OnCreate() {
    _agent = GetObject().FindComponent<Engine::Navigation::NavigationAgent>();
    if (!_agent)
        Engine::Platform::Log::Error(
            "FreeroamMovement {}: no NavigationAgent on the object to walk", GetObject().Path());
}

// The one-finger pointer: the first touch, or the mouse on a desktop.
void FreeroamMovement::OnFrame() {
    if (!IsControlEnabled()) return;
    if (Input::PointerDown()) {
        _firstTouchPosition = Input::PointerPosition();
    } else if (Input::PointerHeld()) {
        const Vector2 offset = Input::PointerPosition() - _firstTouchPosition;
        // A zero offset has no direction; atan2 would still answer 0 for it and turn the
        // character.
        if (offset != Vector2(0.0f)) Move(HeadingOf(offset, offsetRotation));
    } else if (Input::PointerUp()) {
        Stop();
    }
}

void FreeroamMovement::Move(const float heading) {
    Engine::Core::Transform& transform = GetTransform();
    transform.SetRotation(Engine::Math::Euler({0.0f, heading, 0.0f}));
    if (Engine::Navigation::NavigationAgent* agent = _agent.Get()) {
        // Read after the rotation is set, so it already points along the new heading. The agent's
        // vertical velocity is carried over.
        const Vector3 forward = transform.Forward();
        const float s = agent->speed;
        agent->SetVelocity({forward.x * s, agent->Velocity().y, forward.z * s});
    }
    _isSteering = true;
    Movement::Move();
}

void FreeroamMovement::StopAgent() {
    if (Engine::Navigation::NavigationAgent* agent = _agent.Get())
        agent->SetVelocity(Vector3{0.0f});
}

void FreeroamMovement::Stop() {
    StopAgent();
    _isSteering = false;
    Movement::Stop();
}

// Switching off an idle controller reports no stop, as _isSteering is set only by Move.
void FreeroamMovement::SetIsControlEnabled(const bool enabled) {
    _isControlEnabled = enabled;
    // The release would go unseen while control is off: end the walk now.
    if (!enabled && _isSteering) Stop();
}

void FreeroamMovement::OnDisable() {
    StopAgent();
}

void FreeroamMovement::Declare(Engine::Data::TypeDeclaration<FreeroamMovement>& type) {
    type.Base<Movement>()
        .Field("offsetRotation", &FreeroamMovement::offsetRotation)
        .State("_firstTouchPosition", &FreeroamMovement::_firstTouchPosition)
        .State("_agent", &FreeroamMovement::_agent)
        .State("IsControlEnabled", &FreeroamMovement::_isControlEnabled);
}

}  // namespace Hollowpine::Scripts::Gameplay::Controls
