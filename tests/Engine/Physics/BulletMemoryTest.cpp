#include "Engine/Physics/BulletMemory.h"

#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>

namespace Engine::Physics {
namespace {

TEST(BulletMemoryTest, FreedBlocksAreHandedOutAgainAndReservesGrowTheCache) {
    void* first = btAlignedAlloc(40, 16);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16, 0u);
    const std::size_t cached = BulletMemory::CachedBytes();
    btAlignedFree(first);
    EXPECT_EQ(BulletMemory::CachedBytes(), cached + 64);  // 40 bytes live in the 64-byte class
    void* again = btAlignedAlloc(60, 16);
    EXPECT_EQ(again, first);
    EXPECT_EQ(BulletMemory::CachedBytes(), cached);
    btAlignedFree(again);

    // Needs add up per class: five blocks ready, so five taken leave the cache five smaller.
    const BulletMemory::Need needs[] = {{100, 3}, {120, 2}};  // both in the 128-byte class
    BulletMemory::Reserve(needs, 0);
    const std::size_t reserved = BulletMemory::CachedBytes();
    void* blocks[5];
    for (void*& block : blocks)
        block = btAlignedAlloc(128, 16);
    const std::size_t drawn = BulletMemory::CachedBytes();
    EXPECT_EQ(drawn, reserved - 5 * 128);
    for (void* block : blocks)
        btAlignedFree(block);
    EXPECT_EQ(BulletMemory::CachedBytes(), drawn + 5 * 128);

    // Past the largest class a block goes back to the heap.
    void* huge = btAlignedAlloc(1 << 20, 16);
    const std::size_t beforeHuge = BulletMemory::CachedBytes();
    btAlignedFree(huge);
    EXPECT_EQ(BulletMemory::CachedBytes(), beforeHuge);
}

}  // namespace
}  // namespace Engine::Physics
