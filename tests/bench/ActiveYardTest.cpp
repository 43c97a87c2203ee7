// The yard in active play, as the yard benchmark measures it: a minute of level 5's building
// phase in which the bot moves items, builds and fuels the car wash, and level 8's job phase in
// which it works all three jobs to their end; no frame of play takes heap memory, the frames that
// show a machine, its tiles or a rider for the first time included.
#include "bench/ActiveYard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Manager/GameManager.h"

namespace {

TEST(ActiveYardTest, AMinuteOfBuildingMovesItemsBuildsAndAllocatesInNoFrame) {
    Bench::ActiveYard yard(std::filesystem::temp_directory_path() / "brightyard-active-yard-test",
                           5);
    ASSERT_TRUE(yard.Started());
    for (int i = 0; i < 60 * 5; ++i)
        yard.Frame();
    const Bench::Activity before = yard.Counted();
    for (int i = 0; i < 60 * 60; ++i)
        yard.Frame();
    const Bench::Activity window = yard.Counted() - before;
    // Batteries go onto stacks and into machines, water into the car wash's fuel.
    EXPECT_GT(window.moved + window.fuelled, 50);
    EXPECT_GT(window.fuelled, 0);
    EXPECT_GE(window.built, 3);
    EXPECT_EQ(window.frames, 60 * 60);
    EXPECT_EQ(window.allocations, 0)
        << window.allocatingFrames << " frames allocated, at most " << window.mostInAFrame;
}

TEST(ActiveYardTest, LevelEightsJobPhaseWorksEveryJobAndAllocatesInNoFrame) {
    Bench::ActiveYard yard(std::filesystem::temp_directory_path() / "brightyard-active-jobs-test",
                           8);
    ASSERT_TRUE(yard.Started());
    const auto* manager = Brightyard::Manager::GameManager::Instance();
    ASSERT_NE(manager, nullptr);
    for (int i = 0; i < 60 * 20; ++i)
        yard.Frame();
    const Bench::Activity before = yard.Counted();
    for (int i = 0; i < 60 * 300 && !manager->IsLevelCompleted(); ++i)
        yard.Frame();
    const Bench::Activity window = yard.Counted() - before;
    EXPECT_TRUE(manager->cleaningLeavesAction->IsFinished());
    EXPECT_TRUE(manager->washingCarsAction->IsFinished());
    EXPECT_TRUE(manager->paintingWallAction->IsFinished());
    EXPECT_GT(window.fuelled, 6);  // water for the cars and paint for the wall
    EXPECT_EQ(window.allocations, 0)
        << window.allocatingFrames << " frames allocated, at most " << window.mostInAFrame;
}

}  // namespace
