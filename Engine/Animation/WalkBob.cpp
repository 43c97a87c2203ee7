/*
 * Reads a speed from the animator, eases a weight between 0 and 1 depending on whether it passes a
 * threshold, and advances a step phase. The phase gives a vertical hop and a sideways roll, both
 * scaled by the weight and applied to the rest pose captured in OnEnable. At weight 0 the model
 * therefore sits exactly in that pose.
 */
#include "Engine/Animation/WalkBob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"

namespace Engine::Animation {

namespace {
constexpr std::uint32_t kSpeed = Animator::StringToHash("Speed");
}

void WalkBob::OnEnable() {
    ProceduralAnimation::OnEnable();
    const Core::Transform& own = GetTransform();
    // Resolved into _model so the public field keeps what was configured; with no model and no
    // child it stays empty and Animate does nothing.
    _model = model ? model
                   : Core::Ref<Core::Object>(own.ChildCount() > 0 ? &own.GetChild(0).GetObject()
                                                                  : nullptr);
    if (const Core::Object* target = _model.Get()) {
        _restPosition = target->GetTransform().LocalPosition();
        _restRotation = target->GetTransform().LocalRotation();
    }
}

void WalkBob::Animate(Animator& animator, const float deltaTime) {
    Core::Object* target = _model.Get();
    if (!target) return;
    const float speed = animator.GetFloat(kSpeed);
    const float goal = speed > speedThreshold ? 1.0f : 0.0f;
    const float step = blendSpeed * deltaTime;
    // At blendSpeed 8 a full blend takes 1/8 s; a 0.01 s frame moves the weight by 0.08.
    _weight = std::clamp(_weight + std::clamp(goal - _weight, -step, step), 0.0f, 1.0f);
    // Keep stepping while blending out, so the hop settles instead of freezing mid-air.
    _phase +=
        deltaTime * std::max(speed, _weight * 2.0f) * stepsPerUnit * std::numbers::pi_v<float>;
    // Sine repeats every 2 pi, so wrapping causes no jump and keeps the float small enough to stay
    // precise.
    _phase = std::fmod(_phase, 2.0f * std::numbers::pi_v<float>);
    // The absolute value makes a hop last pi of phase while a sway cycle takes 2 pi, so the model
    // leans to opposite sides on alternate hops.
    const float hop = std::abs(std::sin(_phase)) * bobHeight * _weight;
    const float sway = std::sin(_phase) * swayDegrees * _weight;
    target->GetTransform().SetLocalPosition(_restPosition + Math::Vector3{0.0f, hop, 0.0f});
    target->GetTransform().SetLocalRotation(_restRotation * Math::Euler({0.0f, 0.0f, sway}));
}

void WalkBob::Declare(Data::TypeDeclaration<WalkBob>& type) {
    type.Field("bobHeight", &WalkBob::bobHeight)
        .Field("stepsPerUnit", &WalkBob::stepsPerUnit)
        .Field("swayDegrees", &WalkBob::swayDegrees)
        .Field("speedThreshold", &WalkBob::speedThreshold)
        .Field("blendSpeed", &WalkBob::blendSpeed)
        .Field("model", &WalkBob::model);
}

}  // namespace Engine::Animation

ENGINE_COMPONENT(Engine::Animation::WalkBob);
