#include "app/FrameTimes.h"

#include <gtest/gtest.h>

namespace Brightyard::App {
namespace {

TEST(FrameTimesTest, MeanPercentileAndWorstOfTheFrames) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile(0.99), 0.0);
    // 98 frames of 10 ms, one of 25 ms and one of 40 ms.
    for (int i = 0; i < 98; ++i)
        times.Add(0.010);
    times.Add(0.025);
    times.Add(0.040);
    EXPECT_EQ(times.Count(), 100);
    EXPECT_NEAR(times.Mean(), (0.98 + 0.065) / 100.0, 1e-9);
    EXPECT_NEAR(times.Percentile(0.99), 0.025, FrameTimes::kStep * 1.01);
    EXPECT_NEAR(times.Percentile(0.5), 0.010, FrameTimes::kStep * 1.01);
    EXPECT_DOUBLE_EQ(times.Worst(), 0.040);
    const std::string report = times.Report();
    EXPECT_EQ(report.rfind("100 frames, mean 10.45 ms (95.7 fps), 99th percentile 25.", 0), 0u)
        << report;
    EXPECT_NE(report.find(", worst 40.00 ms"), std::string::npos) << report;
}

TEST(FrameTimesTest, FramesPastTheLastStepCountAsTheWorst) {
    FrameTimes times;
    times.Add(0.016);
    times.Add(2.5);   // a two-and-a-half second stall
    times.Add(-1.0);  // a clock that went back counts as nothing
    EXPECT_EQ(times.Count(), 3);
    EXPECT_DOUBLE_EQ(times.Percentile(1.0), 2.5);
    EXPECT_DOUBLE_EQ(times.Worst(), 2.5);
}

}  // namespace
}  // namespace Brightyard::App
