/*
 * Runs a rigid body along a path and lets drags push it sideways. OnFrame only tracks whether a
 * drag is on and drops the tilt angle when it ends; the work is done in OnPhysicsStep, where the
 * order matters. It first finds the nearest path point, which the later calls share through
 * pathTime and pathPoint, then sets the run's velocity, and last lets Move add the sideways push.
 * While running along a path, the push therefore does not build up, since the next step sets the
 * ground velocity afresh.
 */
#include "Hollowpine/Scripts/Gameplay/Controls/RunnerMovement.h"

#include <cmath>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Paths/PathSpline.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Log.h"

namespace Hollowpine::Scripts::Gameplay::Controls {

using Definitions::RunnerMovementType;
using Engine::Input::Input;
using Engine::Math::Vector3;

void RunnerMovement::OnCreate() {
    rigidbody = GetObject().FindComponent<Engine::Physics::Rigidbody>();
    if (!rigidbody)
        Engine::Platform::Log::Error("RunnerMovement {}: no Rigidbody on the object to run",
                                     GetObject().Path());
    pathTime = 0.0f;
    // The running speed is a copy: SetSpeed changes only this one, while the tilt's blend goes on
    // using the speed field.
    _speed = speed;
    // The tilt turns the root about the pose the scene gave it.
    if (const Engine::Core::Transform* root = _rootTransform.Get())
        _rootMainRotation = root->LocalEulerAngles();
}

// With control on, frames without a release leave the tilt angle alone, so a held drag keeps it.
// It goes to zero on the release, and on every frame while control is off.
void RunnerMovement::OnFrame() {
    if (IsControlEnabled()) {
        if (Input::PointerDown()) {
            _isTouching = true;
            return;
        }
        if (!Input::PointerUp()) return;
        _isTouching = false;
    }
    fakeRotateAngle = 0.0f;
}

float RunnerMovement::DragAmount() {
    // A touch wins over the mouse: 25 pixels in a frame give 0.5.
    if (Input::TouchCount() > 0) return Input::GetTouch(0).deltaPosition.x / kTouchPixelsPerDrag;
    return Input::MouseX();
}

void RunnerMovement::OnPhysicsStep() {
    Engine::Paths::PathSpline* spline = pathSpline.Get();
    if (spline) {
        const Engine::Paths::VertexPath& path = spline->Path();
        pathTime = path.GetClosestTimeOnPath(GetTransform().Position());
        pathPoint = path.GetPointAtTime(pathTime);
    }
    if (IsRunning() && spline) {
        SetRotation();
        SetPosition();
    }
    if (type == RunnerMovementType::Rotate) {
        if (Engine::Core::Transform* root = _rootTransform.Get()) {
            const auto goal = Engine::Math::Euler(
                {_rootMainRotation.x, _rootMainRotation.y + fakeRotateAngle, _rootMainRotation.z});
            // At speed 10 and a frame time of 0.02 the blend is 0.3, so the root covers about
            // three tenths of the remaining turn; at speed 0 it never turns. Move runs further
            // down, so an angle it sets shows from the next step on.
            const float blend = Engine::Core::Time::DeltaTime() * speed * kTiltBlendPerSpeed;
            root->SetLocalRotation(Engine::Math::Scalar::Lerp(root->LocalRotation(), goal, blend));
        }
    }
    if (Input::PointerHeld() && IsControlEnabled() && _isTouching) {
        _diffX = DragAmount();
        Move(_diffX);
    }
}

void RunnerMovement::SetRotation() {
    Engine::Paths::PathSpline* spline = pathSpline.Get();
    if (!spline) return;
    // The path's rotation has its up axis along the path's normal, to the side: a quarter
    // turn about the forward axis stands the runner up.
    const Vector3 euler = Engine::Math::EulerAngles(spline->Path().GetRotationAtTime(pathTime));
    GetTransform().SetRotation(Engine::Math::Euler({euler.x, euler.y, euler.z + 90.0f}));
}

void RunnerMovement::SetPosition() {
    Engine::Paths::PathSpline* spline = pathSpline.Get();
    Engine::Physics::Rigidbody* body = rigidbody.Get();
    if (!spline || !body) return;
    const Vector3 direction = spline->Path().GetDirectionAtTime(pathTime);
    // The direction's y is left out: (0.6, 0, 0.8) at 10 gives 6 and 8 on the ground, and on a
    // slope, where x and z are shorter, the ground speed falls below Speed.
    body->SetVelocity({direction.x * _speed, body->Velocity().y, direction.z * _speed});
}

void RunnerMovement::Move(const float diffX) {
    const Engine::Core::Transform& transform = GetTransform();
    const Vector3 right = transform.Right();
    // Positive when the path lies to the runner's right. With a limit of 2 and a value of 2.5, a
    // drag to the left is refused, but one to the right, back towards the path, is let through.
    horizontalDistance = glm::dot(right, pathPoint - transform.Position());
    const bool tooFarLeft = diffX < 0.0f && horizontalDistance > movementLimitDistance;
    const bool tooFarRight = diffX > 0.0f && horizontalDistance < -movementLimitDistance;
    if (tooFarLeft || tooFarRight || std::abs(diffX) > kMaxDrag) {
        // Returns before Movement::Move, so a refused drag is not reported as a move. For a touch,
        // the jump limit of 1.25 is 62.5 pixels.
        fakeRotateAngle = 0.0f;
        return;
    }
    // A finger held still, diffX 0, keeps the last tilt and still counts as a move.
    if (diffX != 0.0f && type == RunnerMovementType::Rotate)
        fakeRotateAngle = diffX > 0.0f ? maxAngle : -maxAngle;
    if (Engine::Physics::Rigidbody* body = rigidbody.Get()) {
        const Vector3 v = body->Velocity();
        // With moveSensivity 0.5 and diffX 0.4, 0.2 is added along the runner's right, on x and z
        // only.
        const float push = moveSensivity * diffX;
        body->SetVelocity({v.x + right.x * push, v.y, v.z + right.z * push});
    }
    Movement::Move();
}

void RunnerMovement::SetIsControlEnabled(const bool enabled) {
    _isControlEnabled = enabled;
    // A drag in progress would outlive its release, unseen while control is off.
    if (!enabled) _isTouching = false;
}

// Switching on sets no velocity itself; the next physics step does, if there is a path. Switching
// off clears the vertical velocity too.
void RunnerMovement::SetIsRunning(const bool running) {
    _isRunning = running;
    if (running) return;
    if (Engine::Physics::Rigidbody* body = rigidbody.Get()) body->SetVelocity(Vector3{0.0f});
}

// The entries speed and Speed differ only by a capital: the first is the configured value, the
// second the running copy.
void RunnerMovement::Declare(Engine::Data::TypeDeclaration<RunnerMovement>& type) {
    type.Base<Movement>()
        .Field("type", &RunnerMovement::type)
        .Field("moveSensivity", &RunnerMovement::moveSensivity)
        .Field("speed", &RunnerMovement::speed)
        .Field("rotateSpeed", &RunnerMovement::rotateSpeed)
        .Field("maxAngle", &RunnerMovement::maxAngle)
        .Field("movementLimitDistance", &RunnerMovement::movementLimitDistance)
        .Field("pathSpline", &RunnerMovement::pathSpline)
        .Field("_rootTransform", &RunnerMovement::_rootTransform)
        .State("rigidbody", &RunnerMovement::rigidbody)
        .State("_isRunning", &RunnerMovement::_isRunning)
        .State("_diffX", &RunnerMovement::_diffX)
        .State("fakeRotateAngle", &RunnerMovement::fakeRotateAngle)
        .State("pathTime", &RunnerMovement::pathTime)
        .State("pathPoint", &RunnerMovement::pathPoint)
        .State("horizontalDistance", &RunnerMovement::horizontalDistance)
        .State("Speed", &RunnerMovement::_speed)
        .State("RootMainRotation", &RunnerMovement::_rootMainRotation)
        .State("IsTouching", &RunnerMovement::_isTouching)
        .State("IsControlEnabled", &RunnerMovement::_isControlEnabled);
}

}  // namespace Hollowpine::Scripts::Gameplay::Controls
