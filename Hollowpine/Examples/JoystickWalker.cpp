/*
 * Uses the body's velocity twice on each OnMove: its length sets the animator's Speed and its
 * ground direction turns the character.
 */
#include "Hollowpine/Examples/JoystickWalker.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Physics/Rigidbody.h"

namespace Hollowpine::Examples {

namespace {

constexpr std::uint32_t kSpeed = Engine::Animation::Animator::StringToHash("Speed");

}  // namespace

void JoystickWalker::OnCreate() {
    JoystickMovement::OnCreate();
    _animator = GetObject().FindComponent<Engine::Animation::Animator>();
    _body = GetObject().FindComponent<Engine::Physics::Rigidbody>();
}

void JoystickWalker::OnMove() {
    const Engine::Physics::Rigidbody* body = _body.Get();
    // Without a body there is no velocity to read, so both Speed and facing stay as they were.
    if (!body) return;
    const Engine::Math::Vector3 velocity = body->Velocity();
    // Vertical motion counts here: a velocity of (3, 4, 0) gives 5, though the ground speed is 3.
    if (_animator) _animator->SetFloat(kSpeed, glm::length(velocity));
    // Walking on the ground: turn to face the way the body goes.
    const Engine::Math::Vector3 ground{velocity.x, 0.0f, velocity.z};
    // A near-zero vector has no direction to look along, so a character that barely moves keeps
    // its last facing.
    if (type == Scripts::Definitions::JoystickMovementType::XZ && glm::length(ground) > 1e-3f)
        GetTransform().SetRotation(Engine::Math::LookRotation(ground));
}

void JoystickWalker::OnStop() {
    if (_animator) _animator->SetFloat(kSpeed, 0.0f);
}

void JoystickWalker::Declare(Engine::Data::TypeDeclaration<JoystickWalker>& type) {
    type.Base<JoystickMovement>();
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::JoystickWalker);
