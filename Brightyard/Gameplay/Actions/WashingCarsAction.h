#pragma once
// Car washing: a row of dirty cars along the parent's -z. While the water gun is carried the
// player faces the nearest dirty car and washes it; progress is counted in time, not in the
// jet's hits. A round of fuel is cleanTime / (3 - the level's car count) seconds, so one car
// takes cleanTime * totalRound / 2 seconds of washing whether the level has one car or two.
// The time left in a round carries over from one car to the next.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Brightyard/Gameplay/Base/IdleAction.h"
#include "Brightyard/Models/WashingCarSaveData.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Data {
class Prefab;
template <class T>
class TypeDeclaration;
}  // namespace Engine::Data
namespace Engine::Particles {
class ParticleSystem;
}
namespace Brightyard::Gameplay {
class Car;
}

namespace Brightyard::Gameplay::Actions {

class WashingCarsAction : public Base::IdleAction {
public:
    WashingCarsAction();

    std::shared_ptr<const Engine::Data::Prefab> carPrefab;
    Engine::Core::Ref<Engine::Core::Transform> carsParentTransform;
    float carsSpaceBetween = 3.0f;
    // Seconds, as configured; a round lasts RoundTime.
    float cleanTime = 10.0f;
    Engine::Core::Ref<Engine::Particles::ParticleSystem> washingParticle;

    // A fresh level: the level's washingCarCount cars, all dirty.
    void Initialize();
    // A restored level: one car per record, each as saved.
    void Initialize(std::span<const Models::WashingCarSaveData> carSaveDatas, std::int32_t round,
                    std::int32_t completed);
    std::vector<Models::WashingCarSaveData> GetCarsSaveData() const;
    // The pixels of a car's dirt picture, read from the car template before any car is made
    // (what a saved car's picture must hold); 0 when the template has no cleaning surface.
    size_t CarPicturePixels() const;

    // The length of one round: cleanTime / (3 - the level's car count).
    float RoundTime() const { return _roundTime; }
    // Seconds of the current round still to spend.
    float Time() const { return _time; }
    const std::vector<Engine::Core::Ref<Car>>& Cars() const { return _cars; }

    void OnCreate() override;
    void OnFrame() override;

    static void Declare(Engine::Data::TypeDeclaration<WashingCarsAction>& type);

protected:
    void WorkStep(Player& player) override;
    void OnCarryingSwitched(bool carrying) override;

private:
    // The level's car count sets the round's length; the round starts full.
    void StartRounds();
    Car* CreateCar(int index);
    // The cars' navigation obstacles cut into the walking surface: nobody walks through a car.
    void KeepWalkersOut() const;
    // Of equally near cars the earlier in the row wins; null when every car is clean.
    Car* ClosestDirtyCar(const Engine::Math::Vector3& from) const;

    float _time = 0.0f;
    float _roundTime = 0.0f;
    std::vector<Engine::Core::Ref<Car>> _cars;
};

}  // namespace Brightyard::Gameplay::Actions
