// Cost of the tween step: many tweens running at once, and a steady churn of delivery-style
// sequences (a jump joined with a turn and a scale) started and finished every frame.
// "allocs/frame" counts heap allocations per frame once the pool is warm and must stay 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Log.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"

namespace {

using Engine::Tween::Tweens;

int landed = 0;

void BM_RunningTweens(benchmark::State& state) {
    Engine::Platform::Log::SetConsole(false);
    Engine::Core::Runtime runtime;
    auto& manager = runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        auto& transform = runtime.ActiveScene().CreateObject("mover").GetTransform();
        Tweens::LocalMove(transform, {1.0f, 2.0f, 3.0f}, 1.0f)
            .WithLoops(-1, Engine::Tween::LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i)
        runtime.Frame(1.0f / 60.0f);
    Bench::MeasureSteadyFrames(state, [&] { manager.Animate(1.0f / 60.0f); });
}

void BM_DeliveryChurn(benchmark::State& state) {
    Engine::Platform::Log::SetConsole(false);
    Engine::Core::Runtime runtime;
    runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
    std::vector<Engine::Core::Transform*> items;
    for (int i = 0; i < 64; ++i)
        items.push_back(&runtime.ActiveScene().CreateObject("item").GetTransform());
    std::size_t next = 0;
    const auto frame = [&] {
        // Two deliveries start each frame; each lasts 0.5 s, so about 60 run at once.
        for (int k = 0; k < 2; ++k) {
            Engine::Core::Transform& item = *items[next++ % items.size()];
            Tweens::Kill(item);
            Tweens::CreateSequence()
                .Join(Tweens::LocalJump(item, {1.0f, 0.0f, 2.0f}, 1.0f, 1, 0.5f)
                          .WithEase(Engine::Tween::Ease::Linear)
                          .WhenDone([] { ++landed; }))
                .Join(Tweens::LocalRotate(item, {0.0f, 90.0f, 0.0f}, 0.5f))
                .Join(Tweens::Scale(item, 0.5f, 0.5f));
        }
        runtime.Frame(1.0f / 60.0f);
    };
    for (int i = 0; i < 240; ++i)
        frame();  // warm up the pool
    Bench::MeasureSteadyFrames(state, frame);
    state.counters["landed"] = landed;
}

BENCHMARK(BM_RunningTweens)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeliveryChurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
