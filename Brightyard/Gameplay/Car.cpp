#include "Brightyard/Gameplay/Car.h"

#include <cmath>

#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Brightyard::Gameplay {

namespace {

constexpr float kDoneTolerance = 0.01f;

void SetPlaying(Engine::Particles::ParticleSystem* effect, const bool playing) {
    if (!effect || effect->IsPlaying() == playing) return;
    if (playing) {
        effect->Play();
    } else {
        effect->Stop();
    }
}

}  // namespace

void Car::Awake() {
    SetCleanProgress(0.0f);
}

void Car::SetCleanProgress(const float progress) {
    _progress = Engine::Math::Mathf::Clamp01(progress);
    if (UI::CircleProgress* ring = progressBar.Get()) {
        ring->SetIsActive(!IsCleaned());
        ring->SetProgress(_progress);
    }
    RefreshEffects();
}

bool Car::IsCleaned() const {
    return std::abs(_progress - 1.0f) < kDoneTolerance;
}

void Car::RefreshEffects() const {
    const bool clean = IsCleaned();
    SetPlaying(dirtyParticle.Get(), !clean);
    SetPlaying(cleanParticle.Get(), clean);
}

void Car::Declare(Engine::Data::TypeDeclaration<Car>& type) {
    type.Field("progressBar", &Car::progressBar)
        .Field("dirtyParticle", &Car::dirtyParticle)
        .Field("cleanParticle", &Car::cleanParticle)
        .State("_progress", &Car::_progress);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::Car);
