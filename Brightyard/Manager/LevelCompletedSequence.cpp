#include "Brightyard/Manager/LevelCompletedSequence.h"

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/CustomCamera.h"
#include "Brightyard/Gameplay/LevelCompletedCar.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"
#include "Brightyard/Gameplay/Worker.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Platform/Log.h"
#include "Engine/Tween/Tweens.h"
#include "Hollowpine/Scripts/Manager/BaseUIManager.h"

namespace Brightyard::Manager {

namespace {

using Gameplay::Worker;
using Workers = std::vector<Engine::Core::Ref<Worker>>;

// One worker of every built station, sent walking to the car.
Workers SendWorkers(const GameManager& manager, const Engine::Math::Vector3& meeting) {
    Workers workers;
    workers.reserve(manager.bicycleSupports.size());
    for (const auto& support : manager.bicycleSupports) {
        if (!support || !support->GetObject().ActiveSelf()) continue;
        if (support->idleWorkerActor) support->idleWorkerActor->SetActive(false);
        Worker* worker = support->CreateWorker(support->GetTransform().Position(), meeting);
        if (!worker) continue;
        if (worker->navMeshAgent) worker->navMeshAgent->obstacleAvoidance = false;
        worker->SetSpeed(LevelCompletedSequence::WorkerSpeed);
        workers.emplace_back(worker);
    }
    return workers;
}

}  // namespace

void LevelCompletedSequence::ReloadGame() {
    Engine::Tween::Tweens::KillAll(false);
    Engine::Core::Runtime::Instance().RequestScene(
        Hollowpine::Scripts::Manager::BaseUIManager::GameSceneName);
}

bool LevelCompletedSequence::AreWalkersStopped(const GameManager& manager, const Workers& workers) {
    const Gameplay::Player* player = manager.player.Get();
    const Gameplay::Controls::PlayerMovement* movement = player ? player->movement.Get() : nullptr;
    if (movement && !movement->IsNavMeshStopped()) return false;
    for (const auto& worker : workers) {
        if (worker && !worker->IsStopped()) return false;
    }
    return true;
}

Engine::Core::Routine LevelCompletedSequence::Run(GameManager& manager) {
    co_await Engine::Core::WaitSeconds{Wait};
    const Engine::Core::Ref<Gameplay::Player>& player = manager.player;
    Gameplay::Controls::PlayerMovement* movement = player ? player->movement.Get() : nullptr;
    if (movement) movement->SetIsControlEnabled(false);

    Gameplay::LevelCompletedCar* car = manager.levelCompletedCar.Get();
    Gameplay::CustomCamera* camera = Gameplay::CustomCamera::Instance();
    if (!car) {
        // Nothing to ride away in: the next level starts as the car would have taken it there.
        Engine::Platform::Log::Error(
            "GameManager: no levelCompletedCar; the next level starts without the ride");
        ReloadGame();
        co_return;
    }
    car->GetObject().SetActive(true);
    const Engine::Core::Ref<Gameplay::CustomCamera> cameraRef(camera);
    // Once the car stands, the camera stays where it is while the car drives off.
    const Engine::Tween::TweenHandle driveIn = car->GoWait();
    driveIn.WhenDone([cameraRef] {
        if (cameraRef) cameraRef->mainTarget = nullptr;
    });
    if (camera) {
        camera->SetIsEnd(true);
        camera->mainTarget = &car->GetTransform();
    }

    const Engine::Math::Vector3 meeting = car->waitPosition;
    const Workers workers = SendWorkers(manager, meeting);
    if (movement) {
        if (movement->navMeshAgent) movement->navMeshAgent->obstacleAvoidance = false;
        movement->Goto(meeting);
    }
    if (player && player->inventory) player->inventory->Clear();

    co_await Engine::Core::WaitSeconds{Wait};
    // Captures plain pointers only: the wait is a temporary of the co_await expression.
    // Nobody gets in, and the car does not leave, before it has stopped at the spot. The wait
    // is named, not a temporary of the co_await expression, so that its condition lives in
    // this frame.
    const GameManager* self = &manager;
    Engine::Core::WaitUntil everyoneThere{[self, &workers, &driveIn] {
        return !driveIn.IsActive() && AreWalkersStopped(*self, workers);
    }};
    co_await everyoneThere;

    if (player) player->GetObject().SetActive(false);
    for (const auto& worker : workers) {
        if (worker) worker->GetObject().SetActive(false);
    }
    if (Gameplay::LevelCompletedCar* leaving = manager.levelCompletedCar.Get())
        leaving->GoEnd().WhenDone(ReloadGame);
}

}  // namespace Brightyard::Manager
