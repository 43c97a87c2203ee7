/*
 * Runs a wall-painting job in which time spent working fills _progress from 0 to 1. WorkStep does
 * the painting: it turns the player to a fixed heading, spends _time, which holds what is left of
 * the round's paint, and clears the station when that runs out. OnFrame only shows the remaining
 * paint at the station. WorkStep and the restoring Initialize both change _progress through
 * SetPaintProgress, which keeps the ring and the painted object in step with it.
 */
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"

#include <algorithm>
#include <cmath>

#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/PaintingObject.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::Gameplay::Actions {

namespace {

constexpr float kDoneTolerance = 0.01f;
constexpr float kTurnBlend = 6.0f;  // per second

}  // namespace

PaintingWallAction::PaintingWallAction()
    : IdleAction({Hand::Left, Definitions::CarryItemType::OneHand, false}) {}

void PaintingWallAction::OnCreate() {
    IdleAction::OnCreate();
    _time = paintTime;
    if (progressBar) progressBar->SetProgress(0.0f);
}

void PaintingWallAction::SetPaintProgress(const float progress) {
    // Stored first because IsPainted reads it below. A wall restored as finished passes through
    // here too, so its ring is hidden and its object painted without a work step.
    _progress = Engine::Math::Scalar::Clamp01(progress);
    if (UI::CircleProgress* ring = progressBar.Get()) {
        ring->SetIsActive(!IsPainted());
        ring->SetProgress(_progress);
    }
    if (IsPainted() && paintingObject) paintingObject->MakePainted();
}

bool PaintingWallAction::IsPainted() const {
    // Summed float steps may stop just short of 1, so 0.995 already counts as painted while 0.98
    // does not.
    return std::abs(_progress - 1.0f) < kDoneTolerance;
}

void PaintingWallAction::Initialize() {
    SetTotalObjective(1);
    SetCompletedObjective(0);
    SetCurrentRound(0);
}

void PaintingWallAction::Initialize(const float progress, const std::int32_t round,
                                    const std::int32_t completed) {
    SetTotalObjective(1);
    SetCompletedObjective(completed);
    SetCurrentRound(round);
    SetPaintProgress(progress);
}

void PaintingWallAction::OnFrame() {
    SmoothTool();
    if (!IsCarryingItem() || paintTime <= 0.0f) return;
    if (Base::IdleActionItem* station = actionItem.Get())
        station->SetItemProgress(_time / paintTime);
}

void PaintingWallAction::WorkStep(Player& player) {
    // A paint time of 0 or less (refused in data) leaves the job idle.
    if (!IsCarryingItem() || paintTime <= 0.0f) return;
    const float dt = Engine::Core::Time::DeltaTime();
    Engine::Core::Transform& body = player.GetTransform();
    // With a 0.02 s step the blend factor is 0.12, so the turn slows as it nears the heading.
    body.SetRotation(Engine::Math::Scalar::Lerp(
        body.Rotation(), Engine::Math::Euler({0.0f, kWallYaw, 0.0f}), dt * kTurnBlend));
    if (_time <= 0.0f) return;
    const bool wasFinished = IsFinished();
    _time -= dt;
    const float rounds = static_cast<float>(std::max(totalRound, 1));
    // With paintTime 10 and 2 rounds, a step of 0.02 s adds 0.02 / 20 = 0.001, so a full round
    // adds 0.5.
    SetPaintProgress(_progress + dt / (paintTime * rounds));
    if (IsPainted()) SetCompletedObjective(CompletedObjective() + 1);
    if (IsFinished() && !wasFinished) {
        if (progressBar) progressBar->SetIsActive(false);
        Manager::GameManager::SendProgressionEvent(Engine::Platform::ProgressionStatus::Complete,
                                                   "painting_walls");
    }
    if (_time <= 0.0f) {
        if (Base::IdleActionItem* station = actionItem.Get()) station->Clear();
        // Refilled together with the clearing, because the check above returns while _time is 0 or
        // below and the next round could not paint.
        _time = paintTime;
    }
}

void PaintingWallAction::OnCarryingSwitched(const bool carrying) {
    if (Engine::Particles::ParticleSystem* spray = actionItemParticleSystem.Get()) {
        if (carrying) {
            spray->GetObject().SetActive(true);
            spray->Play();
        } else {
            spray->GetObject().SetActive(false);
            spray->Stop();
        }
    }
    // WorkStep turns the body itself during the job, so the movement's own turning is off while
    // the tool is carried and on again afterwards.
    const Player* player = ManagerPlayer();
    if (Controls::PlayerMovement* movement = player ? player->movement.Get() : nullptr)
        movement->SetIsRotationEnable(!carrying);
}

void PaintingWallAction::Declare(Engine::Data::TypeDeclaration<PaintingWallAction>& type) {
    type.Base<IdleAction>()
        .Field("progressBar", &PaintingWallAction::progressBar)
        .Field("paintTime", &PaintingWallAction::paintTime)
        .Range(0.1, 600)
        .Field("actionItemParticleSystem", &PaintingWallAction::actionItemParticleSystem)
        .Field("paintingObject", &PaintingWallAction::paintingObject)
        .State("_time", &PaintingWallAction::_time)
        .State("PaintProgress", &PaintingWallAction::_progress);
}

}  // namespace Brightyard::Gameplay::Actions

ENGINE_COMPONENT(Brightyard::Gameplay::Actions::PaintingWallAction);
