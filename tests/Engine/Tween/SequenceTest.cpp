/*
 * Sequences of tweens are built on the fixture's runtime, stepped frame by frame, and checked by
 * transform values, durations and active state between steps. Where the order of completions
 * matters, callbacks append names to the fixture's journal, so one comparison proves both which
 * callbacks ran and in what order. A frame counts 0.125 s unless a step is passed to Frames, and
 * the expected values assume linear progress. A sequence has to be put together before its first
 * step, because from then on its timeline is closed.
 */
#include "Engine/Tween/Sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"
#include "TweenFixture.h"

namespace Engine::Tween {
namespace {

using Math::Vector3;

using SequenceTest = TweenFixture;

TEST_F(SequenceTest, JoinedTweensRunTogetherAndTheSequenceLastsAsLongAsTheLongest) {
    Core::Transform& a = Make("a");
    Core::Transform& b = Make("b");
    const Sequence sequence =
        Tweens::CreateSequence()
            .Join(Tweens::LocalMove(a, {1.0f, 0.0f, 0.0f}, 0.25f).WhenDone([&] {
                journal.push_back("a");
            }))
            .Join(Tweens::Scale(b, 3.0f, 0.75f).WhenDone([&] { journal.push_back("b"); }))
            .Join(Tweens::LocalRotate(a, {0.0f, 90.0f, 0.0f}, 0.5f))
            .WhenDone([&] { journal.push_back("sequence"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);

    // At 0.125 s the tweens are at 1/2, 1/6 and 1/4 of their own lengths, so x is 0.5, the scale 1
    // + 2/6 and the angle 22.5 degrees. The lengths differ so that a shared progress value would
    // fail here.
    Frames(1);  // all three started at once
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(b.LocalScale().x, 1.0f + 2.0f / 6.0f);
    EXPECT_NEAR(Math::Angle(a.LocalRotation(), Math::Identity), 22.5f, 1e-2f);
    Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
    // This reaches 0.625 s, past the end of the rotation at 0.5 s. The rotation has no callback,
    // so the journal stays as it was.
    Frames(3);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
    EXPECT_TRUE(sequence.IsActive());
    Frames(1);  // 0.75 s
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "sequence"}));
    EXPECT_EQ(b.LocalScale(), Vector3{3.0f});
    EXPECT_FALSE(sequence.IsActive());
    // Stepping on after the end shows that no callback fires twice.
    Frames(4);
    EXPECT_EQ(journal.size(), 3u);
}

// Join places a tween beside the last appended one, and Append starts at the end of all that is
// there. The length is therefore max(0.25, 0.5) + 0.5 + 0.25 = 1.25 s.
TEST_F(SequenceTest, AppendRunsAfterWhatIsThereFromWhereThePreviousEnded) {
    Core::Transform& t = Make("t");
    const Sequence sequence = Tweens::CreateSequence()
                                  .Append(Tweens::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.25f))
                                  .Join(Tweens::Scale(t, 2.0f, 0.5f))
                                  .Append(Tweens::LocalMove(t, {1.0f, 2.0f, 0.0f}, 0.5f))
                                  .AppendWait(0.25f)
                                  .AppendCall([&] { journal.push_back("callback"); });
    // The second move waits for the longest of the first group.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    Frames(3);  // 0.375 s: first move done, scale running, second move not started
    EXPECT_EQ(t.LocalPosition(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.75f);
    // The second move takes its start value when it begins at 0.5 s, not when it is created. From
    // the creation position (0, 0, 0), x would be only 0.5 at this point.
    Frames(3);  // 0.75 s: second move half way, from (1, 0, 0)
    EXPECT_EQ(t.LocalPosition(), Vector3(1.0f, 1.0f, 0.0f));
    Frames(2);  // 1.0 s: second move done, the interval runs
    EXPECT_EQ(t.LocalPosition(), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(journal.empty());
    Frames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"callback"});
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ABigStepRunsEveryPassedTweenToItsEndInTimelineOrder) {
    Core::Transform& t = Make("t");
    Tweens::CreateSequence()
        .Append(Tweens::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.1f).WhenDone([&] {
            journal.push_back("first");
        }))
        .Append(Tweens::LocalMove(t, {1.0f, 1.0f, 0.0f}, 0.1f).WhenDone([&] {
            journal.push_back("second");
        }))
        .WhenDone([&] { journal.push_back("sequence"); });
    // One step of 0.3 s passes both moves, which end at 0.1 s and 0.2 s. The second must still
    // start after the first has ended, and the sequence's own callback comes last.
    Frames(1, 0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "sequence"}));
    EXPECT_EQ(t.LocalPosition(), Vector3(1.0f, 1.0f, 0.0f));
}

// Completion waits for a step even when there is nothing to run, so a callback attached after
// creation is not missed.
TEST_F(SequenceTest, AnEmptySequenceCompletesAtItsFirstStep) {
    int completions = 0;
    Tweens::CreateSequence().WhenDone([&] { ++completions; });
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, TweensInASequenceAreDrivenByItAlone) {
    Core::Transform& t = Make("t");
    const TweenHandle move = Tweens::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.25f);
    // Appending takes the move off the list of tweens that run by themselves, which is why the
    // active count is 1 and not 2.
    const Sequence sequence = Tweens::CreateSequence().AppendWait(0.25f).Append(move);
    EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence; the move is inside it
    Frames(2);
    EXPECT_EQ(t.LocalPosition().x, 0.0f);  // not moved during the interval
    EXPECT_TRUE(move.IsActive());
    Frames(1);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    // A tween joins one sequence only.
    const Sequence other = Tweens::CreateSequence().Append(move);
    // The move already belongs to the first sequence, so the second Append adds nothing and the
    // length stays 0. The next frame then ends the move at 0.5 s on the first sequence's timeline.
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    Frames(1);
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, AStartedSequenceTakesNoMoreTweens) {
    Core::Transform& t = Make("t");
    const Sequence sequence =
        Tweens::CreateSequence().Append(Tweens::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.25f));
    Frames(1);
    const TweenHandle late = Tweens::LocalMove(t, {5.0f, 0.0f, 0.0f}, 1.0f);
    // The refused tween is neither killed nor lost: it keeps running by itself beside the
    // sequence, whose length stays unchanged.
    sequence.Append(late);
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.25f);
    EXPECT_EQ(Tweens::ActiveCount(), 2);  // the late tween runs on its own
}

TEST_F(SequenceTest, KillingATargetStopsItsTweensInsideASequenceAndTheRestRunsOn) {
    Core::Transform& a = Make("a");
    Core::Transform& b = Make("b");
    const Sequence sequence =
        Tweens::CreateSequence()
            .Join(Tweens::LocalMove(a, {1.0f, 0.0f, 0.0f}, 0.5f).WhenDone([&] {
                journal.push_back("a");
            }))
            .Join(Tweens::LocalMove(b, {1.0f, 0.0f, 0.0f}, 0.5f))
            .WhenDone([&] { journal.push_back("sequence"); });
    Frames(2);
    // Kill returns the number of tweens stopped, counting those inside a sequence. The killed move
    // stays at 0.25 / 0.5 = half way and its callback never runs, while the sequence keeps its
    // length and still completes.
    EXPECT_EQ(Tweens::Kill(a), 1);
    Frames(2);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 0.5f);
    EXPECT_EQ(b.LocalPosition().x, 1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"sequence"});
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, KillWithCompletionFinishesEveryTweenThenTheSequence) {
    Core::Transform& t = Make("t");
    const Sequence sequence =
        Tweens::CreateSequence()
            .Append(Tweens::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.5f).WhenDone([&] {
                journal.push_back("move");
            }))
            .Append(Tweens::LocalMove(t, {1.0f, 3.0f, 0.0f}, 0.5f))
            .AppendCall([&] { journal.push_back("callback"); })
            .WhenDone([&] { journal.push_back("sequence"); });
    Frames(1);
    // At 0.125 s the first move is a quarter done and the second has not begun. Killing with
    // completion still plays the remainder in timeline order, so the final position is that of the
    // second move.
    sequence.Kill(true);
    EXPECT_EQ(t.LocalPosition(), Vector3(1.0f, 3.0f, 0.0f));
    EXPECT_EQ(journal, (std::vector<std::string>{"move", "callback", "sequence"}));
    Frames(10);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(SequenceTest, ADestroyedTargetEndsTheWholeSequenceSilently) {
    Core::Object& doomed = runtime.ActiveScene().CreateObject("doomed");
    Core::Transform& other = Make("other");
    const Sequence sequence =
        Tweens::CreateSequence()
            .Join(Tweens::LocalMove(doomed.GetTransform(), {1.0f, 0.0f, 0.0f}, 0.5f))
            .Join(Tweens::LocalMove(other, {1.0f, 0.0f, 0.0f}, 0.5f))
            .WhenDone([&] { journal.push_back("sequence"); });
    Frames(1);
    runtime.ActiveScene().Destroy(doomed);
    // The other move stood at 0.25 before the destruction and ends at 0.5, so the sequence
    // advances for exactly one more frame before it stops. Unlike Kill on a target, a destroyed
    // target ends its neighbours too, and no completion is reported.
    Frames(6);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(other.LocalPosition().x, 0.5f);  // stopped with the sequence
}

TEST_F(SequenceTest, NestedSequencesRunOnTheParentTimeline) {
    Core::Transform& t = Make("t");
    const Sequence inner = Tweens::CreateSequence()
                               .Append(Tweens::LocalMove(t, {1.0f, 0.0f, 0.0f}, 0.25f))
                               .Append(Tweens::LocalMove(t, {1.0f, 1.0f, 0.0f}, 0.25f));
    // The inner sequence counts as one tween of 0.5 s, giving 0.25 + 0.5 = 0.75 s. Outer time 0.5
    // s is inner time 0.25 s, where its first move ends, and both sequences finish in the same
    // frame.
    const Sequence outer = Tweens::CreateSequence().AppendWait(0.25f).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    Frames(4);  // 0.5 s: inner's first move done
    EXPECT_EQ(t.LocalPosition(), Vector3(1.0f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_EQ(t.LocalPosition(), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
}

}  // namespace
}  // namespace Engine::Tween
