/*
 * Plays a half-sine swell of the local scale each time a trigger is consumed, computing it from
 * the scale captured on enable so that pulses never accumulate.
 */
#include "Engine/Animation/ScalePulse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"

namespace Engine::Animation {

namespace {
constexpr std::uint32_t kScale = Animator::StringToHash("Scale");
}

void ScalePulse::OnEnable() {
    ProceduralAnimation::OnEnable();
    _rest = GetTransform().LocalScale();
    _playing = false;
}

void ScalePulse::OnDisable() {
    // Puts the scale back before leaving, otherwise the next OnEnable would capture a half-swollen
    // scale as the rest.
    if (_playing) GetTransform().SetLocalScale(_rest);
    _playing = false;
    ProceduralAnimation::OnDisable();
}

void ScalePulse::Animate(Animator& animator, const float deltaTime) {
    if (animator.ConsumeTrigger(kScale)) {
        _time = 0.0f;
        _playing = true;
    } else if (_playing) {
        _time += deltaTime;
    }
    if (!_playing) return;
    const float t = duration > 0.0f ? std::min(_time / duration, 1.0f) : 1.0f;
    if (t >= 1.0f) {
        // Writes the rest scale itself, since the float sine of pi is not exactly zero.
        GetTransform().SetLocalScale(_rest);
        _playing = false;
        return;
    }
    // With amount 0.2 the factor is 1 at t = 0 and peaks at 1.2 at t = 0.5.
    GetTransform().SetLocalScale(_rest * (1.0f + amount * std::sin(std::numbers::pi_v<float> * t)));
}

void ScalePulse::Declare(Data::TypeDeclaration<ScalePulse>& type) {
    type.Field("amount", &ScalePulse::amount).Field("duration", &ScalePulse::duration);
}

}  // namespace Engine::Animation

ENGINE_COMPONENT(Engine::Animation::ScalePulse);
