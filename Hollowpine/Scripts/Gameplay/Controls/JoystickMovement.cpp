/*
 * Reads the pointer once a frame and drives the character once a physics step. OnFrame writes the
 * press point _pointA, the current point _pointB and isTouching; OnPhysicsStep reads them, moves
 * the knob and passes a direction to Move, which sets it as a velocity on the agent or rigid body
 * that OnCreate looked up. Each step sets the velocity again while isTouching holds, so a drag is
 * ended with EndDrag first and the velocity cleared with Stop after it.
 */
#include "Hollowpine/Scripts/Gameplay/Controls/JoystickMovement.h"

#include <stdexcept>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Log.h"
#include "Engine/UI/RectLayout.h"

namespace Hollowpine::Scripts::Gameplay::Controls {

using Definitions::JoystickMovementType;
using Engine::Input::Input;
using Engine::Math::Scalar;
using Engine::Math::Vector2;
using Engine::Math::Vector3;

// Only the reference for the chosen mode is looked up, so useNavMesh must have its value before
// creation; switching it later leaves Move with nothing to drive. A missing component is logged,
// and Move and Stop then skip it.
void JoystickMovement::OnCreate() {
    Engine::Core::Object& self = GetObject();
    if (useNavMesh) {
        _navMeshAgent = self.FindComponent<Engine::Navigation::NavigationAgent>();
        if (!_navMeshAgent)
            Engine::Platform::Log::Error(
                "JoystickMovement {}: useNavMesh is set but there is no "
                "NavigationAgent on the object",
                self.Path());
        if (type != JoystickMovementType::XZ)
            Engine::Platform::Log::Error(
                "JoystickMovement {}: only the XZ plane steers an agent; "
                "XY and YZ need useNavMesh off and a Rigidbody",
                self.Path());
    } else {
        _rigidbody = self.FindComponent<Engine::Physics::Rigidbody>();
        if (!_rigidbody)
            Engine::Platform::Log::Error("JoystickMovement {}: no Rigidbody on the object to steer",
                                         self.Path());
    }
    // Without a ring KnobTravel gives 0 and the knob stays at the press point.
    if (const Engine::Core::Transform* ring = joystickOuterCircle.Get())
        _outerCircleRectTransform = ring->GetObject().FindComponent<Engine::UI::RectLayout>();
}

void JoystickMovement::ShowJoystick(const bool shown) {
    for (Engine::Core::Transform* circle : {joystickCircle.Get(), joystickOuterCircle.Get()}) {
        if (!circle) continue;
        // Shown first: a ring's first showing creates it, which lays it out where the scene
        // put it; the press point must win.
        circle->GetObject().SetActive(shown);
        if (shown) circle->SetPosition({_pointA.x, _pointA.y, 0.0f});
    }
}

// Ends the joystick's side only: the character keeps its velocity until the caller also calls
// Stop.
void JoystickMovement::EndDrag() {
    isTouching = false;
    ShowJoystick(false);
}

float JoystickMovement::KnobTravel() const {
    const Engine::UI::RectLayout* ring = _outerCircleRectTransform.Get();
    if (!ring) return 0.0f;
    // In screen pixels, as the pointer is: the canvas scales the ring's own units.
    Vector3 corners[4];
    ring->GetWorldCorners(corners);
    // A ring drawn 200 pixels wide lets the knob travel 100 from the press point.
    return glm::length(corners[3] - corners[0]) * kKnobTravelFactor;
}

void JoystickMovement::OnFrame() {
    if (!IsControlEnabled()) return;
    if (Input::PointerDown()) {
        _pointA = Input::PointerPosition();
        // A new drag starts from no offset, not from where the last one ended.
        _pointB = _pointA;
        ShowJoystick(true);
        isTouching = true;
    } else if (Input::PointerHeld() && isTouching) {
        // Only noted here: the velocity follows at the next physics step, and several frames
        // between two steps leave just the latest point.
        _pointB = Input::PointerPosition();
    } else if (Input::PointerUp() && isTouching) {
        EndDrag();
        Stop();
    }
}

void JoystickMovement::OnPhysicsStep() {
    if (!isTouching) return;
    // The offset is clamped twice, for the knob and for the speed. With a knob travel of 25, a
    // drag of (30, 40) is 50 long: the knob sits (15, 20) from the press point and Move gets (0.6,
    // 0.8). A press that has not moved passes zero, which keeps the character still but goes
    // through Movement::Move all the same.
    const Vector2 offset = _pointB - _pointA;
    const Vector2 knobOffset = Scalar::ClampMagnitude(offset, KnobTravel());
    Move(Scalar::ClampMagnitude(offset, kFullSpeedDrag));
    if (Engine::Core::Transform* knob = joystickCircle.Get())
        knob->SetPosition({_pointA.x + knobOffset.x, _pointA.y + knobOffset.y, 0.0f});
}

// Maps screen right and up onto the two axes of the plane and sets the third to zero on each call,
// so a body keeps no velocity across the plane. At speed 5, (0.6, 0.8) becomes (3, 0, 4) in XZ,
// (3, 4, 0) in XY and (0, 4, 3) in YZ.
void JoystickMovement::Move(const Vector2& direction) {
    Engine::Physics::Rigidbody* body = _rigidbody.Get();
    switch (type) {
        case JoystickMovementType::XZ:
            if (useNavMesh) {
                if (Engine::Navigation::NavigationAgent* agent = _navMeshAgent.Get()) {
                    const float s = agent->speed;
                    agent->SetVelocity({direction.x * s, 0.0f, direction.y * s});
                }
            } else if (body) {
                body->SetVelocity(Vector3{direction.x, 0.0f, direction.y} * speed);
            }
            break;
        case JoystickMovementType::XY:
            // The body is null when OnCreate looked for an agent instead; no velocity is set then,
            // though Movement::Move is still called.
            if (body) body->SetVelocity(Vector3{direction.x, direction.y, 0.0f} * speed);
            break;
        case JoystickMovementType::YZ:
            if (body) body->SetVelocity(Vector3{0.0f, direction.y, direction.x} * speed);
            break;
        default:
            // Leaves before Movement::Move, so an unknown type is not reported as a move.
            throw std::out_of_range("JoystickMovement: type " +
                                    std::to_string(static_cast<int>(type)) +
                                    " is none of XZ, XY and YZ");
    }
    Movement::Move();
}

// Clears the whole velocity, the vertical part too, before Movement::Stop reports the halt.
void JoystickMovement::Stop() {
    if (useNavMesh) {
        if (Engine::Navigation::NavigationAgent* agent = _navMeshAgent.Get())
            agent->SetVelocity(Vector3{0.0f});
    } else if (Engine::Physics::Rigidbody* body = _rigidbody.Get()) {
        body->SetVelocity(Vector3{0.0f});
    }
    Movement::Stop();
}

void JoystickMovement::SetIsControlEnabled(const bool enabled) {
    _isControlEnabled = enabled;
    // Without control the pointer goes unwatched, so its release would be missed and the
    // drag's last direction would steer on: the drag ends here instead.
    if (!enabled && isTouching) {
        EndDrag();
        Stop();
    }
}

void JoystickMovement::OnDisable() {
    // The same for a disabled controller, whose release would be missed too; its velocity is
    // left as it is.
    EndDrag();
}

void JoystickMovement::Declare(Engine::Data::TypeDeclaration<JoystickMovement>& type) {
    type.Base<Movement>()
        .Field("joystickCircle", &JoystickMovement::joystickCircle)
        .Field("joystickOuterCircle", &JoystickMovement::joystickOuterCircle)
        .Field("type", &JoystickMovement::type)
        .Field("useNavMesh", &JoystickMovement::useNavMesh)
        .Field("speed", &JoystickMovement::speed)
        .State("isTouching", &JoystickMovement::isTouching)
        .State("_pointA", &JoystickMovement::_pointA)
        .State("_pointB", &JoystickMovement::_pointB)
        .State("_outerCircleRectTransform", &JoystickMovement::_outerCircleRectTransform)
        .State("_navMeshAgent", &JoystickMovement::_navMeshAgent)
        .State("_rigidbody", &JoystickMovement::_rigidbody)
        .State("IsControlEnabled", &JoystickMovement::_isControlEnabled);
}

}  // namespace Hollowpine::Scripts::Gameplay::Controls
