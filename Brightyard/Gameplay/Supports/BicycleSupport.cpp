/*
 * Takes a bicycle station from built to active in two steps. OnBuild sends a pooled worker walking
 * to the station and keeps him in _worker; later the trigger callback hands each entering object
 * to Enter, which compares it with him and, on a match, swaps him for idleWorkerActor and
 * activates the station. _worker and _isTriggered together guard that second step, so passers-by
 * and repeat visits have no effect.
 */
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"

#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"
#include "Brightyard/Gameplay/Worker.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/Analytics.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Gameplay::Supports {

using Hollowpine::Scripts::Gameplay::ObjectPooler;

void BicycleSupport::OnCreate() {
    if (idleWorkerActor) idleWorkerActor->SetActive(false);
}

void BicycleSupport::SetParentBuildArea(BuildArea* buildArea) {
    _parentBuildArea = buildArea;
}

void BicycleSupport::OnBuild(const bool buildedInGame) {
    // This and the worker's call happen for every build, in play or not; only the progression
    // event further down depends on buildedInGame.
    if (batteryProducer) batteryProducer->CheckSupportsBuildArea();
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    // Without a manager the worker sets out from the world's origin.
    const Engine::Math::Vector3 spawn =
        manager ? manager->workerSpawnPosition : Engine::Math::Vector3{0.0f};
    // Only this worker's arrival makes the station pedal; the others it sends (the closing
    // ride's) are not his stand-ins.
    _worker = CreateWorker(spawn, GetTransform().Position());
    if (buildedInGame) {
        Manager::GameManager::SendProgressionEvent(Engine::Platform::ProgressionStatus::Complete,
                                                   "bicycle_support");
    }
}

// Null comes back when there is no pooler, when the pool gives no object, or when that object has
// no Worker. OnBuild then stores null, and Enter turns everyone away, so the station stays
// inactive.
Worker* BicycleSupport::CreateWorker(const Engine::Math::Vector3& spawnPosition,
                                     const Engine::Math::Vector3& goPosition) {
    ObjectPooler* pooler = ObjectPooler::Instance();
    Engine::Core::Object* spawned =
        pooler ? pooler->SpawnFromPool(kWorkerPoolTag, spawnPosition,
                                       Engine::Math::Euler({0.0f, 180.0f, 0.0f}))
               : nullptr;
    Worker* worker = spawned ? spawned->FindComponent<Worker>() : nullptr;
    if (worker) worker->Move(goPosition);
    return worker;
}

void BicycleSupport::OnTriggerBegin(Engine::Physics::Collider& other) {
    Enter(other.GetObject());
}

void BicycleSupport::Enter(Engine::Core::Object& other) {
    // Only this station's own worker, and only his first arrival, counts.
    if (_isTriggered || !_worker || &other != &_worker->GetObject()) return;
    if (idleWorkerActor) idleWorkerActor->SetActive(true);
    if (ObjectPooler* pooler = ObjectPooler::Instance()) pooler->DestroyFromPool(other);
    // _worker still refers to an object that has gone back to the pool and may be sent out again,
    // so it is this flag, not the reference, that keeps his next visit from counting.
    _isTriggered = true;
    SetIsActive(true);
}

void BicycleSupport::Declare(Engine::Data::TypeDeclaration<BicycleSupport>& type) {
    type.Base<Support>()
        .Field("idleWorkerActor", &BicycleSupport::idleWorkerActor)
        .Field("batteryProducer", &BicycleSupport::batteryProducer)
        .State("_worker", &BicycleSupport::_worker)
        .State("_isTriggered", &BicycleSupport::_isTriggered)
        .State("ParentBuildArea", &BicycleSupport::_parentBuildArea);
}

}  // namespace Brightyard::Gameplay::Supports

ENGINE_COMPONENT(Brightyard::Gameplay::Supports::BicycleSupport);
