/*
 * Turns three animator bools into a goal angle for each arm, moves the arm's stored angle towards
 * it at a limited rate, and writes the result on top of the arm's rest rotation. OnEnable records
 * the rest rotations that Move later builds on. The running angles live in _left and _right and
 * are not read back from the transforms.
 */
#include "Engine/Animation/CarryPose.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"

namespace Engine::Animation {

namespace {
constexpr std::uint32_t kHasItem = Animator::StringToHash("HasItem");
constexpr std::uint32_t kOneHand = Animator::StringToHash("OneHand");
constexpr std::uint32_t kTwoHand = Animator::StringToHash("TwoHand");
}  // namespace

void CarryPose::OnEnable() {
    ProceduralAnimation::OnEnable();
    if (const Core::Object* arm = leftArm.Get()) _left.rest = arm->GetTransform().LocalRotation();
    if (const Core::Object* arm = rightArm.Get()) _right.rest = arm->GetTransform().LocalRotation();
}

void CarryPose::Move(const Core::Ref<Core::Object>& arm, Arm& state, const float goal,
                     const float deltaTime) const {
    const float step = blendSpeed * deltaTime;
    // The inner clamp caps the change per call and lands exactly on the goal: at 360 degrees per
    // second and 0.1 s the step is 36, so 0 towards -60 gives -36, then -60. The step must not be
    // negative, since std::clamp needs ordered bounds.
    state.angle += std::clamp(goal - state.angle, -step, step);
    if (Core::Object* object = arm.Get())
        object->GetTransform().SetLocalRotation(state.rest *
                                                Math::Euler({state.angle, 0.0f, 0.0f}));
}

void CarryPose::Animate(Animator& animator, const float deltaTime) {
    const bool twoHand = animator.GetBool(kTwoHand), oneHand = animator.GetBool(kOneHand);
    const bool hasItem = animator.GetBool(kHasItem);
    const float carry = hasItem ? carryDegrees : 0.0f;
    const float left = twoHand || oneHand ? toolDegrees : carry;
    // OneHand is left out here, so with OneHand and HasItem set the left arm goes to toolDegrees
    // while the right keeps carryDegrees.
    const float right = twoHand ? toolDegrees : carry;
    Move(leftArm, _left, left, deltaTime);
    Move(rightArm, _right, right, deltaTime);
}

void CarryPose::Declare(Data::TypeDeclaration<CarryPose>& type) {
    type.Field("leftArm", &CarryPose::leftArm)
        .Field("rightArm", &CarryPose::rightArm)
        .Field("carryDegrees", &CarryPose::carryDegrees)
        .Field("toolDegrees", &CarryPose::toolDegrees)
        .Field("blendSpeed", &CarryPose::blendSpeed);
}

}  // namespace Engine::Animation

ENGINE_COMPONENT(Engine::Animation::CarryPose);
