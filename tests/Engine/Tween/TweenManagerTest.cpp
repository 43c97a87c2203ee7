/*
 * Runs tweens through a real runtime and checks how they end: finishing on time, being killed with
 * or without completion, losing their target, their scene or their manager. Each test makes tweens
 * through the static Tweens calls, advances whole frames, then compares three things: the target's
 * value, what the handle reports and the journal of callback labels. The journal shows both order
 * and repeats, so a callback run twice fails a test just as a missing one does.
 */
#include "Engine/Tween/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Tween/Tweens.h"
#include "TweenFixture.h"

namespace Engine::Tween {
namespace {

using Math::Vector3;

class TweenManagerTest : public TweenFixture {
protected:
    // The move lasts 0.5 s, which is four default frames of 0.125 s, and under the linear default
    // ease each frame covers a quarter of the way. The label is captured by value because the
    // callback runs long after this call has returned.
    TweenHandle MoveX(Core::Transform& t, const float x, const std::string& label) {
        return Tweens::LocalMove(t, {x, 0.0f, 0.0f}, 0.5f).WhenDone([this, label] {
            journal.push_back(label);
        });
    }
};

TEST_F(TweenManagerTest, SeveralCallbacksRunOnceInTheOrderAttached) {
    Core::Transform& t = Make("t");
    const TweenHandle move = MoveX(t, 1.0f, "first");
    move.WhenDone([&] { journal.push_back("second"); }).WhenDone([&] {
        journal.push_back("third");
    });
    // 4 x 0.125 s = 0.5 s, so the move ends in the last of these frames; the next four show that
    // callbacks do not run again.
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "third"}));
    Frames(4);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TweenManagerTest, KillWithoutCompletionLeavesTheValueAndSkipsCallbacks) {
    Core::Transform& t = Make("t");
    Core::Transform& other = Make("other");
    MoveX(t, 1.0f, "t");
    // A second tween on the same target goes too.
    Tweens::Scale(t, 3.0f, 0.5f).WhenDone([&] { journal.push_back("scale"); });
    const TweenHandle untouched = MoveX(other, 1.0f, "other");
    Frames(2);
    // The count covers the move and the scale on t, but not the move on the other object. Two of
    // four frames have passed, so x stays at 0.5 and the scale at 2, half way from 1 to 3.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    Frames(4);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"other"});
    EXPECT_FALSE(untouched.IsActive());
    EXPECT_EQ(other.LocalPosition().x, 1.0f);
}

TEST_F(TweenManagerTest, KillWithCompletionSnapsToTheEndAndRunsCallbacksOnce) {
    Core::Transform& t = Make("t");
    const TweenHandle move = MoveX(t, 2.0f, "done");
    Frames(1);
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_EQ(t.LocalPosition().x, 2.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
    EXPECT_FALSE(move.IsActive());
    // The tween has already ended, so neither the handle nor the target finds anything left to
    // complete, and the journal keeps its single entry.
    move.Kill(true);
    EXPECT_EQ(Tweens::Kill(t, true), 0);
    Frames(4);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(TweenManagerTest, KillWithCompletionBeforeTheFirstStepStillReachesTheEnd) {
    Core::Transform& t = Make("t");
    t.SetLocalPosition({5.0f, 0.0f, 0.0f});
    // With a delay of 1 s and no frame run, the tween has not begun to move its target when it is
    // completed; it must still land on 2 and not stay at 5.
    MoveX(t, 2.0f, "done").WithDelay(1.0f);
    Tweens::KillAll(true);
    EXPECT_EQ(t.LocalPosition().x, 2.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
}

TEST_F(TweenManagerTest, KillAllCountsAndStopsEverything) {
    MoveX(Make("a"), 1.0f, "a");
    MoveX(Make("b"), 1.0f, "b");
    // The sequence takes over the appended move, so the two count as one: a, b and the sequence
    // make 3.
    Tweens::CreateSequence().Append(MoveX(Make("c"), 1.0f, "c"));
    EXPECT_EQ(Tweens::ActiveCount(), 3);
    EXPECT_EQ(Tweens::KillAll(), 3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Frames(8);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenManagerTest, ACallbackMayKillItselfEverythingOrStartNewTweens) {
    Core::Transform& a = Make("a");
    Core::Transform& b = Make("b");
    Core::Transform& c = Make("c");
    // Declared before the tween so that the callback can capture it by reference; by the time the
    // callback runs, it holds the finished tween's handle.
    TweenHandle self;
    self = Tweens::LocalMove(a, {1.0f, 0.0f, 0.0f}, 0.25f).WhenDone([&] {
        self.Kill(true);  // already complete: nothing more happens
        journal.push_back("a");
        Tweens::KillAll();
        MoveX(c, 3.0f, "c");
    });
    // Made after a's tween, so it steps after it. The first frame takes b to 0.25; in the second,
    // a completes and kills b before b can reach 0.5.
    MoveX(b, 1.0f, "b");
    Frames(2);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
    EXPECT_FLOAT_EQ(b.LocalPosition().x, 0.25f);  // killed before its step in that frame
    EXPECT_EQ(c.LocalPosition().x, 0.0f);  // started in a callback: moves from the next frame
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(c.LocalPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(b.LocalPosition().x, 0.25f);
}

TEST_F(TweenManagerTest, CompletingAllFromACallbackRunsEachOtherCallbackOnce) {
    // Completing a finishes b early, and b's callback asks again to complete all while both are
    // still ending. The nested calls must not run either callback a second time.
    MoveX(Make("a"), 1.0f, "a").WhenDone([] { Tweens::KillAll(true); });
    Tweens::LocalMove(Make("b"), {1.0f, 0.0f, 0.0f}, 2.0f).WhenDone([&] {
        journal.push_back("b");
        Tweens::KillAll(true);
    });
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    Frames(20);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TweenManagerTest, ADestroyedTargetsTweenDiesSilently) {
    Core::Object& doomed = runtime.ActiveScene().CreateObject("doomed");
    const TweenHandle move = MoveX(doomed.GetTransform(), 1.0f, "doomed");
    Frames(1);
    runtime.ActiveScene().Destroy(doomed);
    Frames(1);  // destroyed at the end of this frame
    // The tweens step before the object is destroyed within that frame, so the loss of the target
    // shows only in the next step.
    EXPECT_TRUE(move.IsActive());
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenManagerTest, KillWithCompletionOfADeadTargetTouchesNothing) {
    Core::Object& doomed = runtime.ActiveScene().CreateObject("doomed");
    Core::Transform* const transform = &doomed.GetTransform();
    MoveX(*transform, 1.0f, "doomed");
    runtime.ActiveScene().Destroy(doomed);
    runtime.ActiveScene().RunEndOfFrame();  // gone, before the tween ever stepped
    // The tween still counts as killed although its target is gone, but its end value is not
    // written and its callback does not run.
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenManagerTest, AnOldHandleNeverReachesTheTweenThatReusesItsSlot) {
    Core::Transform& a = Make("a");
    Core::Transform& b = Make("b");
    const TweenHandle old = MoveX(a, 1.0f, "old");
    old.Kill();
    Frames(1);  // the slot is recycled at the end of the step
    // Enough new tweens to take up the freed slot, all on b, so that a stale handle mistaken for a
    // live one would show.
    for (int i = 0; i < 70; ++i) {
        Tweens::LocalMove(b, {1.0f, 0.0f, 0.0f}, 10.0f);
    }
    const TweenHandle fresh = MoveX(b, 2.0f, "fresh");
    old.Kill();
    old.WhenDone([&] { journal.push_back("wrong"); });
    old.WithEase(Ease::InBack);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 71);
    // The 70 long moves have no callbacks, so only the fresh one adds to the journal; a label from
    // the old handle would appear here too.
    Tweens::Kill(b, true);
    EXPECT_EQ(journal, std::vector<std::string>{"fresh"});
}

TEST_F(TweenManagerTest, HandlesFromAManagerThatIsGoneMatchNothing) {
    const TweenHandle old = MoveX(Make("a"), 1.0f, "a");
    runtime.AddService(std::make_unique<TweenManager>());  // the newest is the live one
    EXPECT_FALSE(old.IsActive());
    old.Kill(true);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenManagerTest, UnloadingTheSceneKillsItsTweensUncompleted) {
    runtime.Scenes().RegisterBuilder("Next", [](Core::Scene&) {});
    const TweenHandle move = MoveX(Make("a"), 1.0f, "a");
    runtime.RequestScene("Next");
    // One frame is 0.125 s of the 0.5 s move, so the tween cannot have ended by itself: the scene
    // change killed it.
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace Engine::Tween
