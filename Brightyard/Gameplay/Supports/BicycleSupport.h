#pragma once
// A bicycle station beside the battery producer. Built, it offers the next station's build
// area and calls a worker from the yard's spawn point; when that worker walks into the
// station's trigger volume he goes back to the pool, the pedalling figure appears and the
// station becomes active for the rest of the level.
#include "Brightyard/Gameplay/Base/Support.h"
#include "Brightyard/Interfaces/IBuildableObject.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
}
namespace Brightyard::Gameplay {
class Worker;
}
namespace Brightyard::Gameplay::Producers {
class BatteryProducer;
}

namespace Brightyard::Gameplay::Supports {

class BicycleSupport : public Base::Support, public Interfaces::IBuildableObject {
public:
    // The pool the station's workers come from.
    static constexpr const char* kWorkerPoolTag = "Worker";

    // The figure pedalling on the bicycle; hidden until the worker arrives.
    Engine::Core::Ref<Engine::Core::Object> idleWorkerActor;
    // Set in the scene and again by the producer when it is created.
    Engine::Core::Ref<Producers::BatteryProducer> batteryProducer;

    void OnCreate() override;
    void OnTriggerBegin(Engine::Physics::Collider& other) override;
    // The arrival test, for a collider's object entering the volume.
    void Enter(Engine::Core::Object& other);

    // A worker from the pool at `spawnPosition`, facing -z, sent walking to `goPosition`;
    // null when the pool has none. He is not the station's own worker (see OnBuild).
    Worker* CreateWorker(const Engine::Math::Vector3& spawnPosition,
                         const Engine::Math::Vector3& goPosition);

    bool CanTakeItems() const override { return true; }
    void OnBuild(bool buildedInGame) override;
    BuildArea* ParentBuildArea() const override { return _parentBuildArea.Get(); }
    void SetParentBuildArea(BuildArea* buildArea) override;

    Worker* CurrentWorker() const { return _worker.Get(); }
    bool IsTriggered() const { return _isTriggered; }

    static void Declare(Engine::Data::TypeDeclaration<BicycleSupport>& type);

private:
    Engine::Core::Ref<Worker> _worker;
    bool _isTriggered = false;
    Engine::Core::Ref<BuildArea> _parentBuildArea;
};

}  // namespace Brightyard::Gameplay::Supports
