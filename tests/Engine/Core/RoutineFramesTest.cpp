// Routine frames come from size-class free lists: a block given back is the next one taken, a
// stocked class hands out its blocks without the heap, and frames too large for a class go to
// the heap and back.
#include "Engine/Core/RoutineFrames.h"

#include <gtest/gtest.h>

namespace Engine::Core {
namespace {

TEST(RoutineFramesTest, ABlockGivenBackIsTakenAgainForAnySizeOfItsClass) {
    void* first = RoutineFrames::Take(100);
    RoutineFrames::Give(first, 100);
    EXPECT_EQ(RoutineFrames::Take(RoutineFrames::kClassBytes * 2), first);  // 100 rounds to 128
    RoutineFrames::Give(first, RoutineFrames::kClassBytes * 2);
}

TEST(RoutineFramesTest, AStockedClassServesItsBlocksAndCountsThem) {
    RoutineFrames::Reserve(3);
    const std::size_t stocked = RoutineFrames::FreeBlocks(300);
    ASSERT_GE(stocked, 3u);
    void* a = RoutineFrames::Take(300);
    void* b = RoutineFrames::Take(290);  // the same class
    EXPECT_NE(a, b);
    EXPECT_EQ(RoutineFrames::FreeBlocks(300), stocked - 2);
    RoutineFrames::Give(a, 300);
    RoutineFrames::Give(b, 290);
    EXPECT_EQ(RoutineFrames::FreeBlocks(300), stocked);
}

TEST(RoutineFramesTest, FramesAboveTheLargestClassAreNotPooled) {
    const std::size_t large = RoutineFrames::kLargestPooled + 1;
    void* block = RoutineFrames::Take(large);
    ASSERT_NE(block, nullptr);
    RoutineFrames::Give(block, large);
    EXPECT_EQ(RoutineFrames::FreeBlocks(large), 0u);
}

}  // namespace
}  // namespace Engine::Core
