/*
 * Checks when routines run: at once up to their first wait, then as the frames of a Runtime go by,
 * until they end or are stopped. The routines of Host push Time::FrameCount() into marks as they
 * pass a step, so a test can read off the frames in which a routine ran. The tests that check
 * frame numbers run one frame first, so a routine started there leaves its first mark in frame 1
 * or later.
 */
#include "Engine/Core/Routine.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

namespace Engine::Core {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Host : Component {
    std::vector<int> marks;  // frame counts at which the routine passed each step
    bool flag = false;

    Routine WaitThenMark(float seconds) {
        co_await WaitSeconds{seconds};
        marks.push_back(Time::FrameCount());
    }
    Routine EveryFrame(int times) {
        for (int i = 0; i < times; ++i) {
            marks.push_back(Time::FrameCount());
            co_await NextFrame();
        }
    }
    Routine UntilFlag() {
        // The condition reads flag through this, so the host must live as long as the routine
        // waits.
        co_await WaitUntil{[this] { return flag; }};
        marks.push_back(Time::FrameCount());
    }
    Routine Child() {
        co_await NextFrame();
        // Negated to tell the child's mark from the parent's in the shared list.
        marks.push_back(-Time::FrameCount());
    }
    Routine Parent() {
        co_await Child();
        marks.push_back(Time::FrameCount());
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Runtime runtime;
    Host& host = runtime.ActiveScene().CreateObject("host").AttachComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Frame(kFrame);
    }
};

TEST_F(RoutineTest, RunsAtOnceUntilFirstWaitThenOncePerFrame) {
    runtime.Frame(kFrame);  // frame 1
    host.StartRoutine(host.EveryFrame(3));
    EXPECT_EQ(host.marks, (std::vector<int>{1}));
    Frames(3);
    // Frames 2 and 3 add the other marks; frame 4 resumes the routine once more, its loop ends,
    // and the scene drops it.
    EXPECT_EQ(host.marks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(runtime.ActiveScene().RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsUsesScaledTime) {
    runtime.Frame(kFrame);
    host.StartRoutine(host.WaitThenMark(0.5f));
    // 29 frames make about 0.483 s, just short of the 0.5 s asked for.
    Frames(29);
    EXPECT_TRUE(host.marks.empty());
    Frames(1);
    EXPECT_EQ(host.marks, (std::vector<int>{31}));  // 30 frames after the start frame

    host.marks.clear();
    // At half scale a frame adds 1/120 s of game time, so the same 0.5 s takes 60 frames.
    Time::SetTimeScale(0.5f);
    host.StartRoutine(host.WaitThenMark(0.5f));
    Frames(59);
    EXPECT_TRUE(host.marks.empty());
    Frames(1);
    EXPECT_EQ(host.marks.size(), 1u);
    // The time scale is static and not part of the fixture, so it is put back for the tests that
    // follow.
    Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, WaitUntilIsTestedOncePerFrame) {
    runtime.Frame(kFrame);
    int tests = 0;
    struct Counting : Component {
        // The coroutine keeps these parameters as references, so what they refer to must outlive
        // it. Here it ends in frame 5, before the local counter goes out of scope.
        Routine Run(int& tests, bool& flag, std::vector<int>& marks) {
            co_await WaitUntil{[&] {
                ++tests;
                return flag;
            }};
            marks.push_back(Time::FrameCount());
        }
    };
    auto& counting = runtime.ActiveScene().CreateObject("c").AttachComponent<Counting>();
    counting.StartRoutine(counting.Run(tests, host.flag, host.marks));
    Frames(3);
    // Three tests for frames 2, 3 and 4: starting the routine does not test the condition.
    EXPECT_EQ(tests, 3);
    host.flag = true;
    Frames(1);
    EXPECT_EQ(tests, 4);
    EXPECT_EQ(host.marks, (std::vector<int>{5}));
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenItEnds) {
    runtime.Frame(kFrame);
    host.StartRoutine(host.Parent());
    Frames(1);
    // The child ends in frame 2 and the parent goes on within that same frame, not one later.
    EXPECT_EQ(host.marks, (std::vector<int>{-2, 2}));
}

TEST_F(RoutineTest, DiesWithDeactivationAndDestructionButNotWithDisable) {
    runtime.Frame(kFrame);
    host.StartRoutine(host.EveryFrame(100));
    host.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(host.marks.size(), 3u);  // disabling the component alone keeps it going

    host.GetObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(host.marks.size(), 3u);
    host.GetObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(host.marks.size(), 3u);  // a stopped routine does not come back

    host.StartRoutine(host.EveryFrame(100));
    const size_t before = host.marks.size();
    // The host is gone once the frames below have run, so its mark count was saved beforehand:
    // three old marks and the one made at the new start.
    runtime.ActiveScene().Destroy(host.GetObject());
    Frames(3);
    EXPECT_EQ(runtime.ActiveScene().RoutineCount(), 0u);
    EXPECT_EQ(before, 4u);
}

TEST_F(RoutineTest, StopAllRoutinesEndsEveryRoutineOfTheComponent) {
    runtime.Frame(kFrame);
    host.StartRoutine(host.EveryFrame(10));
    host.StartRoutine(host.UntilFlag());
    host.StopAllRoutines();
    host.flag = true;
    Frames(3);
    // The only mark is the one EveryFrame made as it started; the flag set after the stop wakes
    // nothing.
    EXPECT_EQ(host.marks, (std::vector<int>{1}));
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutine) {
    host.GetObject().SetActive(false);
    host.StartRoutine(host.EveryFrame(3));
    // Not even the part before the first wait has run.
    EXPECT_TRUE(host.marks.empty());
    EXPECT_EQ(runtime.ActiveScene().RoutineCount(), 0u);
}

}  // namespace
}  // namespace Engine::Core
