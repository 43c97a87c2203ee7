#pragma once
// Counts every heap allocation of a benchmark program, so a run can show that steady play makes
// none. It takes the C allocator's entry points (malloc, calloc, realloc, the aligned ones),
// through which operator new, aligned new, the containers and the libraries all allocate, and
// passes them on to the C library. Include it from exactly one .cpp of the program (each
// bench/*.cpp is a program of its own).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

namespace Bench {

inline std::atomic<long> allocations{0};

inline void CountAllocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
}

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

// The C library's own allocator, under the names it exports for programs that wrap it.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* pointer, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
void* __libc_pvalloc(std::size_t size) noexcept;
void __libc_free(void* pointer) noexcept;

void* malloc(std::size_t size) noexcept {
    Bench::CountAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Bench::CountAllocation();
    return __libc_calloc(count, size);
}
// Growing or moving a block is an allocation; shrinking to nothing is a free.
void* realloc(void* pointer, std::size_t size) noexcept {
    if (size != 0 || pointer == nullptr) Bench::CountAllocation();
    return __libc_realloc(pointer, size);
}
void* reallocarray(void* pointer, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(pointer, bytes);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Bench::CountAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Bench::CountAllocation();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Bench::CountAllocation();
    void* block = __libc_memalign(alignment, size);
    if (!block) return ENOMEM;
    *out = block;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    Bench::CountAllocation();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    Bench::CountAllocation();
    return __libc_pvalloc(size);
}
void free(void* pointer) noexcept {
    __libc_free(pointer);
}
}
