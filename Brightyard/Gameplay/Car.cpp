/*
 * Keeps a car's ring, effects and body picture in step with one progress value. SetCleanProgress
 * is the single way in: creation and restored saves both go through it, and IsCleaned decides
 * which effect plays and when the full clean picture appears.
 */
#include "Brightyard/Gameplay/Car.h"

#include <cmath>

#include "Brightyard/Gameplay/CleaningObject.h"
#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Brightyard/Models/WashingCarSaveData.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Brightyard::Gameplay {

namespace {

constexpr float kDoneTolerance = 0.01f;
constexpr int kCleanRadius = 32;  // pixels

void SetPlaying(Engine::Particles::ParticleSystem* effect, const bool playing) {
    // Acts only on a change, so repeated progress updates do not restart an effect that is already
    // playing.
    if (!effect || effect->IsPlaying() == playing) return;
    if (playing) {
        effect->Play();
    } else {
        effect->Stop();
    }
}

}  // namespace

void Car::OnCreate() {
    cleaningObject = GetObject().FindComponentInSubtree<CleaningObject>();
    // Follows the lookup above and puts ring and effects into their dirty state.
    SetCleanProgress(0.0f);
}

void Car::SetCleanProgress(const float progress) {
    // Clamping matters to IsCleaned, which measures the distance to 1: an unclamped 1.2 would be
    // 0.2 away and count as dirty.
    _progress = Engine::Math::Scalar::Clamp01(progress);
    if (UI::CircleProgress* ring = progressBar.Get()) {
        ring->SetIsActive(!IsCleaned());
        ring->SetProgress(_progress);
    }
    RefreshEffects();
    if (IsCleaned() && cleaningObject) cleaningObject->MakeClean();
}

void Car::InitializeSaveData(const Models::WashingCarSaveData& saveData) {
    // Has to come before the colours, since a progress of 1 paints the clean picture and would
    // overwrite them.
    SetCleanProgress(saveData.progress);
    if (cleaningObject) cleaningObject->SetCurrentColors32(saveData.textureColors);
}

void Car::Clean(const Engine::Math::Vector2& textureCoord) {
    if (cleaningObject) cleaningObject->Clean(textureCoord, kCleanRadius, false);
}

bool Car::IsCleaned() const {
    // A progress of 0.995 is 0.005 from 1 and counts as clean; 0.98 does not.
    return std::abs(_progress - 1.0f) < kDoneTolerance;
}

void Car::RefreshEffects() const {
    const bool clean = IsCleaned();
    SetPlaying(dirtyParticle.Get(), !clean);
    SetPlaying(cleanParticle.Get(), clean);
}

void Car::Declare(Engine::Data::TypeDeclaration<Car>& type) {
    type.Field("progressBar", &Car::progressBar)
        .Required()  // the wash shows its progress nowhere else
        .Field("dirtyParticle", &Car::dirtyParticle)
        .Field("cleanParticle", &Car::cleanParticle)
        .State("cleaningObject", &Car::cleaningObject)
        .State("_progress", &Car::_progress);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::Car);
