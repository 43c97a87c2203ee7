/*
 * Runs a trigger-started fade as a small state machine: the call that consumes the trigger stores
 * the starting alpha and zeroes the clock, and later calls scale that alpha down until the time is
 * up.
 */
#include "Engine/Animation/DisappearFade.h"

#include <algorithm>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/UI/FadeGroup.h"

namespace Engine::Animation {

namespace {
constexpr std::uint32_t kDisappear = Animator::StringToHash("Disappear");
}

void DisappearFade::Animate(Animator& animator, const float deltaTime) {
    UI::FadeGroup* group = GetObject().FindComponent<UI::FadeGroup>();
    if (animator.ConsumeTrigger(kDisappear)) {
        if (!group) group = &GetObject().AttachComponent<UI::FadeGroup>();
        // A trigger in mid-fade keeps the first starting alpha, as the group's own is already
        // reduced: retriggered at 0.5 after starting from 1.0, the fade runs from 1.0 again.
        _startAlpha = _playing ? _startAlpha : group->alpha;
        _time = 0.0f;
        _playing = true;
    } else if (_playing) {
        _time += deltaTime;
    }
    if (!_playing || !group) return;
    // Without a positive duration t is 1 at once, so the fade ends in the call that starts it.
    const float t = duration > 0.0f ? std::min(_time / duration, 1.0f) : 1.0f;
    group->alpha = _startAlpha * (1.0f - t);
    if (t < 1.0f) return;
    _playing = false;
    if (deactivateAtEnd) {
        group->alpha = _startAlpha;
        GetObject().SetActive(false);
    }
}

void DisappearFade::Declare(Data::TypeDeclaration<DisappearFade>& type) {
    type.Field("duration", &DisappearFade::duration)
        .Field("deactivateAtEnd", &DisappearFade::deactivateAtEnd);
}

}  // namespace Engine::Animation

ENGINE_COMPONENT(Engine::Animation::DisappearFade);
