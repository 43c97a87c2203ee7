// The leaf-clearing job's collect pass over a lawn of 300 leaves, as a player sweeps it with the
// blower: the sphere query on the layer "Prop", the leaves it finds counted and sent flying,
// the burst, the round's bookkeeping and the flights of the frame. The blower moves a little
// between passes; collected leaves are laid again off the clock so the lawn keeps about 300.
// Beside it, the reference: the sphere query alone over the same lawn. "allocs" counts heap
// allocations inside the timed part and must stay 0.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Json.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Math/Random.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace {

using Brightyard::Gameplay::Actions::CleaningLeavesAction;
using Engine::Math::Vector3;

constexpr int kLeaves = 300;
constexpr float kLawn = 10.0f;          // side, metres
constexpr float kCollectRadius = 1.3f;  // the shipped blower's
constexpr float kStep = 0.1f;           // blower travel between passes
constexpr int kPropLayer = 8;

std::shared_ptr<const Engine::Data::Prefab> PrefabOf(const char* name, const char* text) {
    auto document = std::make_unique<Engine::Data::JsonDocument>();
    std::string error;
    Engine::Data::ParseJson(text, *document, error);
    return std::make_shared<const Engine::Data::Prefab>(std::string("bench/") + name + ".json",
                                                        std::move(document));
}

Vector3 OnTheLawn() {
    const float half = kLawn * 0.5f;
    return {Engine::Math::Random::Range(-half, half), 0.02f,
            Engine::Math::Random::Range(-half, half)};
}

// The blower's mouth walks rows across the lawn, back and forth.
Vector3 Sweep(const long pass) {
    const int perRow = static_cast<int>(kLawn / kStep);
    const long row = pass / perRow % 8;
    const float along = static_cast<float>(pass % perRow) * kStep - kLawn * 0.5f;
    const float x = row % 2 == 0 ? along : -along;
    return {x, 0.4f, static_cast<float>(row) * 1.2f - 4.2f};
}

struct Lawn {
    Lawn() {
        Engine::Platform::Log::SetConsole(false);
        Engine::Core::Layers::SetName(kPropLayer, "Prop");
        Engine::Math::Random::InitState(5);
        runtime.AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
        Engine::Core::Scene& scene = runtime.ActiveScene();
        {
            Engine::Core::Scene::Batch batch(scene);
            auto& pooler = scene.CreateObject("Pooler")
                               .AttachComponent<Hollowpine::Scripts::Gameplay::ObjectPooler>();
            pooler.pools = {{CleaningLeavesAction::kLeavesEffectTag,
                             PrefabOf("Burst", R"({"name": "Burst"})"), 6}};
            station = &scene.CreateObject("Station")
                           .AttachComponent<Brightyard::Gameplay::Base::IdleActionItem>();
            station->itemRequirement = std::make_shared<Brightyard::Models::ItemRequirement>();
            station->itemRequirement->count = 1;
            Engine::Core::Object& blower = scene.CreateObject("Blower", &station->GetTransform());
            station->carryItemTransform = &blower.GetTransform();
            Engine::Core::Object& object = scene.CreateObject("Lawn");
            auto& volume = object.AttachComponent<Engine::Physics::BoxCollider>();
            volume.isTrigger = true;
            volume.size = {kLawn, 2.0f, kLawn};
            job = &object.AttachComponent<CleaningLeavesAction>();
            job->actionItem = station;
            job->leafCount = 1000000;  // never finished
            job->leafCollectRadius = kCollectRadius;
            job->leafCollectTime = 1e-6f;  // a pass on every step
            job->leafShakeTime = 0.0f;
            job->leavesParent = &scene.CreateObject("Leaves").GetTransform();
            job->leavesPrefabs = {PrefabOf("Leaf", R"({"name": "Leaf", "layer": "Prop",
                "components": [{"type": "Engine::Physics::BoxCollider",
                                "fields": {"size": [14, 1, 8]}}]})")};
        }
        runtime.Frame(1.0f / 60.0f);
        Lay(kLeaves);
        job->SetIsCarryingItem(true);
        // The bench steps the job by hand; the scene only keeps physics and destroys going.
        job->SetEnabled(false);
    }
    void Lay(const int count) {
        positions.clear();
        for (int i = 0; i < count; ++i)
            positions.push_back(OnTheLawn());
        job->Initialize(positions, 0, job->CompletedObjective());
    }
    // Off the clock: the lawn topped up, the blower moved, a frame for physics and destroys.
    void Between(const long pass) {
        const int missing = kLeaves - static_cast<int>(job->Leaves().size());
        if (missing >= 20) Lay(missing);
        station->GetTransform().SetPosition(Sweep(pass));
        runtime.Frame(1.0f / 60.0f);
    }

    Engine::Core::Runtime runtime;
    Brightyard::Gameplay::Base::IdleActionItem* station = nullptr;
    CleaningLeavesAction* job = nullptr;
    std::vector<Vector3> positions;
};

void BM_LeafCollectPass(benchmark::State& state) {
    Lawn lawn;
    for (long pass = 0; pass < 200; ++pass) {  // every buffer at its working size
        lawn.Between(pass);
        lawn.job->OnFrame();
    }
    long pass = 0, allocations = 0;
    const int counted = lawn.job->CompletedObjective();
    double leaves = 0.0;
    for (auto _ : state) {
        lawn.Between(++pass);
        leaves += static_cast<double>(lawn.job->Leaves().size());
        const long before = Bench::allocations.load();
        const auto start = std::chrono::steady_clock::now();
        lawn.job->OnFrame();
        const auto end = std::chrono::steady_clock::now();
        allocations += Bench::allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["leaves"] = leaves / passes;
    state.counters["counted/pass"] =
        static_cast<double>(lawn.job->CompletedObjective() - counted) / passes;
    state.counters["allocs"] = static_cast<double>(allocations);
    if (allocations > 0) state.SkipWithError("heap allocation in a collect pass");
}

// Reference: the sphere query alone, where the pass's own sphere goes.
void BM_LeafSphereQueryAlone(benchmark::State& state) {
    Lawn lawn;
    std::vector<Engine::Physics::Collider*> found;
    found.reserve(kLeaves);
    long pass = 0, allocations = 0;
    double hits = 0.0;
    for (auto _ : state) {
        lawn.Between(++pass);
        const long before = Bench::allocations.load();
        const auto start = std::chrono::steady_clock::now();
        hits += Engine::Physics::Physics::SphereOverlap(Sweep(pass), kCollectRadius,
                                                        1u << kPropLayer, found);
        const auto end = std::chrono::steady_clock::now();
        allocations += Bench::allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["found/query"] = hits / static_cast<double>(state.iterations());
    state.counters["allocs"] = static_cast<double>(allocations);
}

}  // namespace

BENCHMARK(BM_LeafCollectPass)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeafSphereQueryAlone)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
