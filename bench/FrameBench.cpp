// Cost of the engine's frame with nothing in it and with 10,000 objects whose components do a
// trivial per-frame step; "allocs/frame" counts heap allocations per frame in steady state and
// must stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Log.h"

namespace {

std::atomic<long> allocations{0};

struct Spinner : Engine::Core::Component {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

void RunFrames(benchmark::State& state, int objects) {
    Engine::Platform::Log::SetConsole(false);
    Engine::Core::Runtime runtime;
    for (int i = 0; i < objects; ++i)
        runtime.ActiveScene().CreateObject("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 120; ++i)
        runtime.Frame(1.0f / 60.0f);  // warm up: starts, buffers
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        runtime.Frame(1.0f / 60.0f);
        ++frames;
    }
    const double perFrame =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["allocs/frame"] = perFrame;
    if (perFrame > 0.0) state.SkipWithError("heap allocation in a steady frame");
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

// Counting replacements of the global allocator; GCC cannot see that new and free pair up here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
