#pragma once
// Counts every heap allocation of a benchmark program, so a run can show that steady play makes
// none. It replaces the global operator new and delete: include it from exactly one .cpp of the
// program (each bench/*.cpp is a program of its own).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace Bench {

inline std::atomic<long> allocations{0};

// Times `frame` once per iteration, then reports its heap allocations per frame as
// "allocs/frame" and fails the run if there were any.
template <class Frame>
void MeasureSteadyFrames(benchmark::State& state, Frame&& frame) {
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double perFrame =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.counters["allocs/frame"] = perFrame;
    if (perFrame > 0.0) state.SkipWithError("heap allocation in a steady frame");
}

}  // namespace Bench

// GCC cannot see that the counting operator new pairs malloc with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    Bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
