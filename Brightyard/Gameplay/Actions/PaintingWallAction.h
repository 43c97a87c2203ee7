#pragma once
// Wall painting: one wall, the job's single unit. While the sprayer is carried (in the left
// hand) the player turns to the wall's fixed world yaw and cannot turn; each round of fuel is
// paintTime seconds of spraying and paints 1 / totalRound of the wall. The wall counts as painted
// from 0.99 on, a little before the last round's time is spent; it then shows the whole colour.
#include <cstdint>

#include "Brightyard/Gameplay/Base/IdleAction.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Particles {
class ParticleSystem;
}
namespace Brightyard::Gameplay {
class PaintingObject;
}
namespace Brightyard::Gameplay::UI {
class CircleProgress;
}

namespace Brightyard::Gameplay::Actions {

class PaintingWallAction : public Base::IdleAction {
public:
    // The world yaw (degrees) at which the player faces the wall while spraying.
    static constexpr float kWallYaw = 15.0f;

    PaintingWallAction();

    // The job's own ring: the wall's paint progress.
    Engine::Core::Ref<UI::CircleProgress> progressBar;
    float paintTime = 10.0f;  // seconds of one round; above 0
    // The spray; its object shows only while the sprayer is carried.
    Engine::Core::Ref<Engine::Particles::ParticleSystem> actionItemParticleSystem;
    // The wall's painting surface.
    Engine::Core::Ref<PaintingObject> paintingObject;

    float PaintProgress() const { return _progress; }
    // Clamped to 0..1; the ring follows, and a painted wall shows the whole colour.
    void SetPaintProgress(float progress);
    bool IsPainted() const;

    // A fresh level.
    void Initialize();
    // A restored level; the wall's saved picture is put in place before this.
    void Initialize(float progress, std::int32_t round, std::int32_t completed);

    float Time() const { return _time; }

    void OnCreate() override;
    void OnFrame() override;

    static void Declare(Engine::Data::TypeDeclaration<PaintingWallAction>& type);

protected:
    void WorkStep(Player& player) override;
    void OnCarryingSwitched(bool carrying) override;

private:
    float _time = 0.0f;
    float _progress = 0.0f;
};

}  // namespace Brightyard::Gameplay::Actions
