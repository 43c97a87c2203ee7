/*
 * Plays a card's entrance every time the card is enabled. OnEnable records the resting pose once,
 * ends any tweens left on the card, places it at its start pose and then runs a move and a scale
 * tween of equal length on the same curve. Curve turns the configured name into an ease both there
 * and in OnPrepare.
 */
#include "Brightyard/Gameplay/UI/CardEntrance.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Platform/Log.h"
#include "Engine/Tween/Tweens.h"

namespace Brightyard::Gameplay::UI {

using Engine::Tween::Tweens;

namespace {
constexpr Engine::Tween::Ease kFallbackEase = Engine::Tween::Ease::OutBack;
}

// A bad curve name is reported once, with the scene's load, not on the card's first showing.
void CardEntrance::OnPrepare() {
    Curve();
}

// Looked up anew on each call, so a changed name takes effect at the next showing; _warned keeps
// an unknown one from being logged again each time.
Engine::Tween::Ease CardEntrance::Curve() {
    const std::optional<Engine::Tween::Ease> curve = Engine::Tween::EaseFromName(ease);
    if (!curve && !_warned) {
        Engine::Platform::Log::Warning("CardEntrance on \"{}\": unknown ease \"{}\", using {}",
                                       GetObject().Path(), ease,
                                       Engine::Tween::EaseName(kFallbackEase));
        _warned = true;
    }
    return curve.value_or(kFallbackEase);
}

void CardEntrance::OnEnable() {
    Engine::Core::Transform& card = GetTransform();
    // Read only once: a card hidden halfway through its entrance would otherwise take that halfway
    // pose as its new resting place and drift with each showing.
    if (!_hasRest) {
        _restingPosition = card.LocalPosition();
        _restingScale = card.LocalScale();
        _hasRest = true;
    }
    // Must come before the pose is set, or an unfinished entrance could go on writing to the same
    // transform.
    Tweens::Kill(card);
    // With a resting y of 40 and an offset of -100 the card starts at -60; with a resting scale of
    // 2 and startScale 0.5 it starts at 1.
    card.SetLocalPosition(_restingPosition + startOffset);
    card.SetLocalScale(_restingScale * startScale);
    const Engine::Tween::Ease curve = Curve();
    Tweens::LocalMove(card, _restingPosition, duration).WithEase(curve);
    _entrance = Tweens::Scale(card, _restingScale, duration).WithEase(curve);
    // Without tweens (none running) the card shows at rest rather than stuck at its start.
    if (!_entrance.IsActive()) {
        card.SetLocalPosition(_restingPosition);
        card.SetLocalScale(_restingScale);
    }
    // The object is activated before its system is played, and the stop makes a burst still
    // running from the last showing begin again.
    if (Engine::Particles::ParticleSystem* burst = confetti.Get()) {
        burst->GetObject().SetActive(true);
        burst->Stop(true);
        burst->Play();
    }
}

void CardEntrance::Declare(Engine::Data::TypeDeclaration<CardEntrance>& type) {
    type.Field("duration", &CardEntrance::duration)
        .Range(0.0f, 10.0f)
        .Field("startScale", &CardEntrance::startScale)
        .Range(0.0f, 10.0f)
        .Field("startOffset", &CardEntrance::startOffset)
        .Field("ease", &CardEntrance::ease)
        .Field("confetti", &CardEntrance::confetti)
        .State("_restingPosition", &CardEntrance::_restingPosition)
        .State("_restingScale", &CardEntrance::_restingScale);
}

}  // namespace Brightyard::Gameplay::UI

ENGINE_COMPONENT(Brightyard::Gameplay::UI::CardEntrance);
