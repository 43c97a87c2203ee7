// The yard in active play, as the yard benchmark measures it: a minute of the building phase in
// which the bot moves items and builds, and no steady frame takes heap memory.
#include "bench/ActiveYard.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ActiveYardTest, AMinuteOfBuildingMovesItemsBuildsAndAllocatesNothingInSteadyFrames) {
    Bench::ActiveYard yard(std::filesystem::temp_directory_path() / "brightyard-active-yard-test");
    ASSERT_TRUE(yard.Started());
    for (int i = 0; i < 60 * 5; ++i)
        yard.Frame();
    const Bench::Activity before = yard.Counted();
    for (int i = 0; i < 60 * 60; ++i)
        yard.Frame();
    const Bench::Activity window = yard.Counted() - before;
    EXPECT_GT(window.moved, 50);
    EXPECT_GE(window.built, 3);
    EXPECT_GT(window.steadyFrames, 60 * 55);
    EXPECT_EQ(window.steadyAllocations, 0);
    // Showing a machine is set-up work: it may allocate, but it happens a few times only.
    EXPECT_LT(window.setUpFrames, 60 * 2);
}

}  // namespace
