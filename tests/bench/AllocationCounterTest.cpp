// The benchmarks' allocation counter sees every way a program takes heap memory.
#include "bench/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Allocations made by `take`, whatever it gives back afterwards.
template <class Take>
long Counted(Take&& take) {
    // The result is the rise of a running total, so a release inside `take` subtracts nothing,
    // while an allocation made elsewhere in the meantime would be counted too.
    const long before = Bench::allocations.load();
    take();
    return Bench::allocations.load() - before;
}

// Keeps the compiler from pairing an allocation with its release and dropping both.
template <class T>
T* Kept(T* block) {
    benchmark::DoNotOptimize(block);
    return block;
}
void Free(void* block) {
    std::free(Kept(block));
}

// Aligned beyond what plain `new` guarantees, so `new Wide` goes through the `std::align_val_t`
// overload of operator new.
struct alignas(64) Wide {
    char bytes[64];
};

TEST(AllocationCounterTest, CountsEachEntryOfTheCAllocatorAndOfNew) {
    struct Case {
        const char* what;
        long expected;
        void (*take)();
    };
    // A growing realloc counts as an allocation of its own: malloc(8) gives 1, the step to 4096
    // makes 2.
    const Case cases[] = {
        {"malloc", 1, [] { Free(std::malloc(24)); }},
        {"calloc", 1, [] { Free(std::calloc(3, 8)); }},
        {"realloc growing", 2, [] { Free(std::realloc(Kept(std::malloc(8)), 4096)); }},
        {"realloc of nothing", 1, [] { Free(std::realloc(nullptr, 16)); }},
        {"aligned_alloc", 1, [] { Free(std::aligned_alloc(64, 128)); }},
        {"posix_memalign", 1,
         [] {
             void* block = nullptr;
             // ASSERT_EQ returns from the enclosing function, which must be void; here it leaves
             // only the lambda.
             ASSERT_EQ(::posix_memalign(&block, 64, 100), 0);
             Free(block);
         }},
        {"new", 1, [] { delete Kept(new int(3)); }},
        {"aligned new", 1, [] { delete Kept(new Wide); }},
        {"a vector that grows once", 2,
         [] {
             // The first allocation holds 100 doubles with no room to spare, so the 101st forces
             // the second.
             std::vector<double> values(100);
             values.push_back(1.0);
             benchmark::DoNotOptimize(values.data());
         }},
        {"a long string", 1,
         [] {
             // 200 characters are too long for the string's internal buffer, so the text goes on
             // the heap.
             std::string text(200, 'x');
             benchmark::DoNotOptimize(text.data());
         }},
        {"free", 0, [] { Free(nullptr); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Counted(c.take), c.expected) << c.what;
    }
}

TEST(AllocationCounterTest, BlocksFromEveryEntryWorkAndGoBack) {
    auto* bytes = static_cast<unsigned char*>(std::calloc(16, 1));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(bytes[i], 0);
    bytes = static_cast<unsigned char*>(std::realloc(bytes, 1 << 20));
    ASSERT_NE(bytes, nullptr);
    // Writing the last byte of the grown block shows that its full 1 MiB is usable.
    bytes[(1 << 20) - 1] = 7;
    std::free(bytes);
    // The size is a multiple of the alignment, as aligned_alloc requires: 512 = 2 * 256.
    void* aligned = std::aligned_alloc(256, 512);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned) % 256, 0u);
    std::free(aligned);
    void* refused = nullptr;
    // An alignment of 3 is not a power of two, so the call returns EINVAL and hands out no block.
    EXPECT_EQ(::posix_memalign(&refused, 3, 8), EINVAL);
    EXPECT_EQ(refused, nullptr);
}

}  // namespace
