// The inspector's hold on the game, and the ring of frame times it plots.
#include "app/Inspector/FrameHold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Inspector/FrameGraph.h"

namespace Brightyard::App::Inspector {
namespace {

using Next = FrameOverlay::NextFrame;

TEST(FrameHoldTest, EachStepLetsExactlyOneFrameThrough) {
    FrameHold hold;
    EXPECT_EQ(hold.Next(), Next::Play);
    hold.SetHeld(true);
    EXPECT_EQ(hold.Next(), Next::Hold);
    EXPECT_EQ(hold.Next(), Next::Hold);
    hold.RequestStep();
    EXPECT_EQ(hold.Next(), Next::Step);
    EXPECT_EQ(hold.Next(), Next::Hold);
    // Two asked before the next frame: two frames, one each.
    hold.RequestStep();
    hold.RequestStep();
    EXPECT_EQ(hold.Next(), Next::Step);
    EXPECT_EQ(hold.Next(), Next::Step);
    EXPECT_EQ(hold.Next(), Next::Hold);
    EXPECT_EQ(hold.StepsTaken(), 3);
}

TEST(FrameHoldTest, StepFromPlayHoldsAndLettingGoDropsStepsNotTaken) {
    FrameHold hold;
    hold.RequestStep();
    EXPECT_TRUE(hold.Held());
    EXPECT_EQ(hold.Next(), Next::Step);
    EXPECT_EQ(hold.Next(), Next::Hold);
    hold.RequestStep();
    hold.SetHeld(false);
    EXPECT_EQ(hold.Next(), Next::Play);
    hold.SetHeld(true);
    EXPECT_EQ(hold.Next(), Next::Hold);
    EXPECT_EQ(hold.StepsTaken(), 0);
}

TEST(FrameGraphTest, KeepsTheLastFramesOldestFirstFromTheOffset) {
    FrameGraph graph;
    EXPECT_EQ(graph.Count(), 0);
    EXPECT_EQ(graph.Mean(), 0.0f);
    for (int i = 1; i <= FrameGraph::kFrames + 10; ++i)
        graph.Add(i / 1000.0);  // i ms
    EXPECT_EQ(graph.Count(), FrameGraph::kFrames);
    // Frames 1 to 10 fell out: the oldest kept is frame 11.
    EXPECT_FLOAT_EQ(graph.Milliseconds()[graph.Offset()], 11.0f);
    EXPECT_FLOAT_EQ(graph.Last(), FrameGraph::kFrames + 10.0f);
    EXPECT_FLOAT_EQ(graph.Worst(), FrameGraph::kFrames + 10.0f);
    EXPECT_FLOAT_EQ(graph.Mean(), (11.0f + FrameGraph::kFrames + 10.0f) / 2.0f);
}

}  // namespace
}  // namespace Brightyard::App::Inspector
