/*
 * Each frame either measures or fades. OnFrame adds up the player's steps until they reach the
 * tuning distance, then lowers the fade group's alpha on the following frames and deactivates the
 * object at zero. OnEnable clears that state, so showing the hint again restarts the measurement
 * at full alpha.
 */
#include "Brightyard/Gameplay/UI/HintFade.h"

#include <algorithm>

#include "Brightyard/Gameplay/FeedbackTuning.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/UI/FadeGroup.h"

namespace Brightyard::Gameplay::UI {

namespace {

const Engine::Core::Transform* PlayerTransform() {
    const auto* manager = Manager::GameManager::Instance();
    const Player* player = manager ? manager->player.Get() : nullptr;
    return player ? &player->GetTransform() : nullptr;
}

}  // namespace

void HintFade::OnCreate() {
    _fadeGroup = GetObject().FindComponent<Engine::UI::FadeGroup>();
}

void HintFade::OnEnable() {
    _walked = 0.0f;
    _fading = false;
    _hasPosition = false;
    if (Engine::UI::FadeGroup* group = _fadeGroup.Get()) group->alpha = 1.0f;
}

float HintFade::Alpha() const {
    const Engine::UI::FadeGroup* group = _fadeGroup.Get();
    return group ? group->alpha : 1.0f;
}

void HintFade::OnFrame() {
    const Data::FeedbackData& tuning = FeedbackTuning();
    if (_fading) {
        Engine::UI::FadeGroup* group = _fadeGroup.Get();
        // With a duration of 2 s, a frame of 0.1 s takes 0.05 off the alpha. A duration of zero or
        // less skips the division and ends the fade in one frame.
        const float step = tuning.hintFadeDuration > 0.0f
                               ? Engine::Core::Time::DeltaTime() / tuning.hintFadeDuration
                               : 1.0f;
        // Without a fade group the alpha counts as 0, so the object hides on the first fading
        // frame.
        const float alpha = group ? std::max(group->alpha - step, 0.0f) : 0.0f;
        if (group) group->alpha = alpha;
        if (alpha <= 0.0f) GetObject().SetActive(false);
        return;
    }
    const Engine::Core::Transform* player = PlayerTransform();
    if (!player || tuning.hintWalkDistance <= 0.0f) return;
    Engine::Math::Vector3 position = player->Position();
    position.y = 0.0f;
    // The first position after enabling is only recorded; otherwise the distance from a stale or
    // zero _lastPosition would count as walked.
    if (_hasPosition) _walked += glm::distance(position, _lastPosition);
    _lastPosition = position;
    _hasPosition = true;
    _fading = _walked >= tuning.hintWalkDistance;
}

void HintFade::Declare(Engine::Data::TypeDeclaration<HintFade>& type) {
    type.State("_walked", &HintFade::_walked).State("_fading", &HintFade::_fading);
}

}  // namespace Brightyard::Gameplay::UI

ENGINE_COMPONENT(Brightyard::Gameplay::UI::HintFade);
