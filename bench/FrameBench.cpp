// Cost of the engine's frame with nothing in it and with 10,000 objects whose components do a
// trivial per-frame step; "allocs/frame" counts heap allocations per frame in steady state and
// must stay 0.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Log.h"

namespace {

struct Spinner : Engine::Core::Component {
    float angle = 0.0f;
    void OnFrame() override { angle += 1.0f; }
};

void RunFrames(benchmark::State& state, int objects) {
    Engine::Platform::Log::SetConsole(false);
    Engine::Core::Runtime runtime;
    for (int i = 0; i < objects; ++i)
        runtime.ActiveScene().CreateObject("spinner").AttachComponent<Spinner>();
    for (int i = 0; i < 120; ++i)
        runtime.Frame(1.0f / 60.0f);  // warm up: starts, buffers
    Bench::MeasureSteadyFrames(state, [&] { runtime.Frame(1.0f / 60.0f); });
}

void BM_EmptyFrame(benchmark::State& state) {
    RunFrames(state, 0);
}
void BM_TenThousandObjects(benchmark::State& state) {
    RunFrames(state, 10000);
}

BENCHMARK(BM_EmptyFrame);
BENCHMARK(BM_TenThousandObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
