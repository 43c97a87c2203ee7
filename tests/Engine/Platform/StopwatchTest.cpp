/*
 * Runs a stopwatch through stop, restart and reset against real sleeps. Sleeps may overrun, so
 * elapsed times are checked only against lower bounds.
 */
#include "Engine/Platform/Stopwatch.h"

#include <gtest/gtest.h>

#include <thread>

namespace Engine::Platform {
namespace {

using namespace std::chrono_literals;

TEST(StopwatchTest, CountsOnlyWhileRunning) {
    Stopwatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(0, watch.ElapsedMilliseconds());
    watch.Start();
    std::this_thread::sleep_for(20ms);
    watch.Stop();
    const auto stopped = watch.Elapsed();
    EXPECT_GE(watch.ElapsedMilliseconds(), 20);
    // The tolerance leaves room for a fraction lost in the millisecond count: 0.0207 s against 20
    // / 1000.0.
    EXPECT_NEAR(watch.ElapsedSeconds(), watch.ElapsedMilliseconds() / 1000.0, 0.001);
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(stopped, watch.Elapsed());  // frozen while stopped

    watch.Start();
    std::this_thread::sleep_for(10ms);
    EXPECT_GE(watch.Elapsed(), stopped + 10ms);  // accumulates across runs, readable while running
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(0, watch.ElapsedMilliseconds());

    const Stopwatch started = Stopwatch::StartNew();
    EXPECT_TRUE(started.IsRunning());
}

}  // namespace
}  // namespace Engine::Platform
