// Cost of the stacks' per-frame pull, of single-item transfers between two stacks (the
// hand-over of the collect and receive areas) and of a pool spawn and give-back.
// "allocs/frame" counts heap allocations per frame once warm and must stay 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Item.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Json.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Platform/Log.h"
#include "Engine/Tween/TweenManager.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace {

using Brightyard::Definitions::ItemType;
using Brightyard::Gameplay::Areas::StackArea;
using Hollowpine::Scripts::Gameplay::ObjectPooler;

// The kind serves both as the object's name and as the Item's type field. It goes into the JSON
// unescaped, so it must be a plain enumerator name such as Battery.
std::shared_ptr<const Engine::Data::Prefab> ItemPrefab(const std::string& kind) {
    auto document = std::make_unique<Engine::Data::JsonDocument>();
    std::string error;
    Engine::Data::ParseJson(R"({"name": ")" + kind +
                                R"(", "components": [{"type": "Brightyard::Gameplay::Item",
                                    "fields": {"type": ")" +
                                kind + R"("}}]})",
                            *document, error);
    return std::make_shared<const Engine::Data::Prefab>(kind + ".json", std::move(document));
}

// A pool big enough for every item of the yard, as the scene sizes it.
struct Yard {
    explicit Yard(const int poolSize) {
        Engine::Platform::Log::SetConsole(false);
        runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
        auto& pooler = scene.CreateObject("Pooler").AttachComponent<ObjectPooler>();
        pooler.pools = {{"Battery", ItemPrefab("Battery"), poolSize},
                        {"Water", ItemPrefab("Water"), poolSize}};
        runtime.Frame(1.0f / 60.0f);
    }
    StackArea& Stack(const float x, const int items) {
        Engine::Core::Object& object = scene.CreateObject("Stack");
        object.GetTransform().SetPosition({x, 0, 0});
        auto& stack = object.AttachComponent<StackArea>();
        stack.maxX = 2;
        stack.maxZ = 3;
        stack.spaceBetween = {0.6f, 0.3f, 0.6f};
        stack.SetLimit(items);
        for (int i = 0; i < items; ++i)
            stack.CreateItem(i % 2 ? ItemType::Water : ItemType::Battery);
        return stack;
    }
    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
};

void BM_StackPull(benchmark::State& state) {
    const int stacks = static_cast<int>(state.range(0));
    Yard yard(stacks * 30);
    for (int i = 0; i < stacks; ++i)
        yard.Stack(static_cast<float>(i) * 3.0f, 30);
    for (int i = 0; i < 10; ++i)
        yard.runtime.Frame(1.0f / 60.0f);
    Bench::MeasureSteadyFrames(state, [&] { yard.runtime.Frame(1.0f / 60.0f); });
    state.counters["items"] = stacks * 30;
}

void BM_TransferChurn(benchmark::State& state) {
    Yard yard(64);
    StackArea& yardStack = yard.Stack(0, 20);
    StackArea& carried = yard.Stack(5, 0);
    int frame = 0;
    const auto step = [&] {
        // Ten items over and ten back, one a frame, the kind alternating as a receive area's.
        const bool out = (frame / 10) % 2 == 0;
        StackArea& from = out ? yardStack : carried;
        from.TransferItemToArea(out ? carried : yardStack,
                                frame % 3 ? std::nullopt : std::optional(ItemType::Water));
        yard.runtime.Frame(1.0f / 60.0f);
        ++frame;
    };
    for (int i = 0; i < 120; ++i)
        step();
    Bench::MeasureSteadyFrames(state, step);
}

void BM_PoolSpawnAndGiveBack(benchmark::State& state) {
    Yard yard(64);
    ObjectPooler& pooler = *ObjectPooler::Instance();
    Engine::Core::Object& parent = yard.scene.CreateObject("Parent");
    // Eight items handed out and eight given back each frame, about what a busy yard does.
    const auto frame = [&] {
        Engine::Core::Object* spawned[8];
        for (Engine::Core::Object*& item : spawned)
            item = pooler.SpawnFromPool("Water", {1, 2, 3}, Engine::Math::Identity,
                                        &parent.GetTransform());
        for (Engine::Core::Object* item : spawned)
            pooler.DestroyFromPool(*item);
        yard.runtime.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 120; ++i)
        frame();
    Bench::MeasureSteadyFrames(state, frame);
}

// The argument is the number of stacks, read through state.range(0): 30 items and then 300.
BENCHMARK(BM_StackPull)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransferChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoolSpawnAndGiveBack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
