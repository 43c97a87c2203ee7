/*
 * Drives a runtime with fixed 1/60 s frames and checks how animation components react to the
 * values held by an Animator. A test sets a bool, float or trigger, runs enough frames for the
 * effect to play out, then reads transforms, angles or alpha. The components share no direct calls
 * with the tests beyond their public settings: the animator carries the request, and the
 * AnimationService has to be in the runtime for frames to move anything. Later tests cover when
 * animators join and leave that service, and that hiding and showing an object does not bind its
 * animation twice.
 */
#include "Engine/Animation/Animator.h"

#include <gtest/gtest.h>

#include "Engine/Animation/AnimationService.h"
#include "Engine/Animation/CarryPose.h"
#include "Engine/Animation/DisappearFade.h"
#include "Engine/Animation/ScalePulse.h"
#include "Engine/Animation/WalkBob.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Math/Rotations.h"
#include "Engine/UI/FadeGroup.h"

using namespace Engine::Animation;
using Engine::Math::Vector3;

namespace {

class AnimatorTest : public testing::Test {
protected:
    // The service goes in before a test creates its objects; the opposite order has its own test,
    // which does not use this fixture.
    void SetUp() override { runtime.AddService(std::make_unique<AnimationService>()); }
    // Time in these tests is counted in frames of 1/60 s, so 30 frames are half a second and 15
    // are a quarter.
    void Frames(const int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(1.0f / 60.0f);
    }
    Engine::Core::Object& Create(const char* name, Engine::Core::Object* parent = nullptr) {
        return runtime.ActiveScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    Engine::Core::Runtime runtime;
};

TEST_F(AnimatorTest, ParametersByNameOrHashWithTriggersConsumedOnce) {
    auto& animator = Create("A").AttachComponent<Animator>();
    EXPECT_FALSE(animator.GetBool("HasItem"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.0f);
    animator.SetBool("HasItem", true);
    animator.SetFloat("Speed", 2.5f);
    animator.SetInteger("Level", 3);
    EXPECT_TRUE(animator.GetBool(Animator::StringToHash("HasItem")));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator.GetInteger("Level"), 3);
    animator.SetBool("HasItem", false);
    EXPECT_FALSE(animator.GetBool("HasItem"));

    const auto scale = Animator::StringToHash("Scale");
    animator.SetTrigger("Scale");
    EXPECT_TRUE(animator.GetTrigger(scale));
    EXPECT_TRUE(animator.ConsumeTrigger(scale));
    // A trigger stays set until it is consumed: reading it with GetTrigger leaves it in place,
    // while the first ConsumeTrigger clears it, so a second one gets nothing.
    EXPECT_FALSE(animator.ConsumeTrigger(scale));
    animator.SetTrigger("Scale");
    animator.ResetTrigger("Scale");
    EXPECT_FALSE(animator.ConsumeTrigger(scale));
    EXPECT_NE(Animator::StringToHash("OneHand"), Animator::StringToHash("TwoHand"));
}

TEST_F(AnimatorTest, WalkBobHopsTheModelOnlyWhileWalkingAndSettlesBack) {
    auto& player = Create("Player");
    auto& model = Create("Model", &player);
    // The rest height is not zero, so a bob that wrote its hop as an absolute height, or settled
    // back to 0, would fail.
    model.GetTransform().SetLocalPosition({0, 0.25f, 0});
    auto& animator = player.AttachComponent<Animator>();
    auto& bob = player.AttachComponent<WalkBob>();
    Frames(30);
    EXPECT_EQ(model.GetTransform().LocalPosition(), Vector3(0, 0.25f, 0));  // standing

    animator.SetFloat("Speed", 3.0f);
    float highest = 0.0f;
    // Steps one frame at a time so the bounds hold at each sampled height and the peak is caught.
    // Frames may miss the exact top of a hop, hence 80% of bobHeight is enough below.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float hop = model.GetTransform().LocalPosition().y - 0.25f;
        EXPECT_GE(hop, -1e-6f);
        EXPECT_LE(hop, bob.bobHeight + 1e-6f);
        highest = std::max(highest, hop);
    }
    EXPECT_GT(highest, bob.bobHeight * 0.8f);
    EXPECT_EQ(player.GetTransform().LocalPosition(), Vector3(0.0f));  // the root is the agent's

    animator.SetFloat("Speed", 0.0f);
    // Half a second lets the blend weight run down to exactly 0, which puts the model back on its
    // rest height.
    Frames(30);
    EXPECT_FLOAT_EQ(bob.Weight(), 0.0f);
    EXPECT_NEAR(model.GetTransform().LocalPosition().y, 0.25f, 1e-6f);
}

TEST_F(AnimatorTest, CarryPoseRaisesArmsForTheStackAndForTools) {
    auto& player = Create("Player");
    auto& left = Create("LeftArm", &player);
    auto& right = Create("RightArm", &player);
    auto& pose = player.AttachComponent<CarryPose>();  // before its animator: it still joins
    pose.leftArm = &left;
    pose.rightArm = &right;
    auto& animator = player.AttachComponent<Animator>();
    animator.SetBool("HasItem", true);
    Frames(30);
    EXPECT_FLOAT_EQ(pose.LeftAngle(), pose.carryDegrees);
    EXPECT_FLOAT_EQ(pose.RightAngle(), pose.carryDegrees);
    // An arm hanging down now points forward and down.
    const Vector3 hand = right.GetTransform().TransformDirection({0, -1, 0});
    // For a unit vector, z above 0.8 means the arm has swung more than about 53 degrees away from
    // straight down.
    EXPECT_GT(hand.z, 0.8f);
    // HasItem stays set, so this shows a tool taking over the left arm while the right arm keeps
    // the carry angle.
    animator.SetBool("OneHand", true);
    Frames(30);
    EXPECT_FLOAT_EQ(pose.LeftAngle(), pose.toolDegrees);
    EXPECT_FLOAT_EQ(pose.RightAngle(), pose.carryDegrees);
    // Both flags change with no frame in between, so the pose goes straight from one tool flag to
    // the other.
    animator.SetBool("OneHand", false);
    animator.SetBool("TwoHand", true);
    Frames(30);
    EXPECT_FLOAT_EQ(pose.LeftAngle(), pose.toolDegrees);
    animator.SetBool("TwoHand", false);
    animator.SetBool("HasItem", false);
    Frames(30);
    EXPECT_FLOAT_EQ(pose.LeftAngle(), 0.0f);
    EXPECT_NEAR(right.GetTransform().TransformDirection({0, -1, 0}).y, -1.0f, 1e-5f);
}

TEST_F(AnimatorTest, ScaleTriggerPulsesOnceAndEndsOnTheRestScale) {
    auto& tile = Create("Tile");
    tile.GetTransform().SetLocalScale({2, 2, 2});
    auto& animator = tile.AttachComponent<Animator>();
    auto& pulse = tile.AttachComponent<ScalePulse>();
    animator.SetTrigger("Scale");
    Frames(9);  // about half of 0.3 s
    EXPECT_GT(tile.GetTransform().LocalScale().x, 2.3f);
    // The pulse has already consumed the trigger when it started; one left behind would start a
    // second pulse.
    EXPECT_FALSE(animator.ConsumeTrigger(Animator::StringToHash("Scale")));
    // 24 frames in all make 0.4 s, past the end of the pulse. The scale is then compared exactly,
    // so the rest scale must come back without drift.
    Frames(15);
    EXPECT_FALSE(pulse.Playing());
    EXPECT_EQ(tile.GetTransform().LocalScale(), Vector3(2, 2, 2));
}

TEST_F(AnimatorTest, DisappearFadesTheGroupThenHidesTheObject) {
    auto& canvas = Create("DrawCanvas");
    auto& animator = canvas.AttachComponent<Animator>();
    auto& fade = canvas.AttachComponent<DisappearFade>();
    fade.duration = 0.5f;
    animator.SetTrigger("Disappear");
    Frames(15);
    // The test attaches no FadeGroup itself, so finding one shows that the fade supplied it.
    const auto* group = canvas.FindComponent<Engine::UI::FadeGroup>();
    ASSERT_NE(group, nullptr);
    // 15 frames are 0.25 s, half of the 0.5 s duration. One frame changes alpha by about 0.033, so
    // the tolerance allows for a frame of offset.
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    // 31 frames are about 0.517 s, just past the end. Alpha is back at 1 on the hidden object, so
    // it would be opaque when shown again.
    Frames(16);
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

// Uses a runtime of its own because the fixture would add the service before the animator exists.
TEST(AnimationServiceTest, PicksUpAnimatorsMadeBeforeItAndDropsDestroyedOnes) {
    Engine::Core::Runtime runtime;
    auto& tile = runtime.ActiveScene().CreateObject("Tile");
    auto& animator = tile.AttachComponent<Animator>();
    tile.AttachComponent<ScalePulse>();
    auto& service = runtime.AddService(std::make_unique<AnimationService>());
    animator.SetTrigger("Scale");
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_GT(tile.GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(service.AnimatorCount(), 1u);
    runtime.ActiveScene().Destroy(tile);
    // The count is read after further frames, so the service need not drop the animator at the
    // very moment of Destroy.
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(service.AnimatorCount(), 0u);
}

// Counts its runs, so a test sees it bound once.
class Ticker : public ProceduralAnimation {
public:
    int runs = 0;
    void Animate(Animator& /*animator*/, float /*deltaTime*/) override { ++runs; }
};

TEST_F(AnimatorTest, AnObjectShownAgainRunsItsAnimationOnceAFrame) {
    auto& tile = Create("Tile");
    // The ticker sits on a child and is attached before its parent has an animator, so binding has
    // to reach down the hierarchy and pick up components that were there first.
    auto& ticker = Create("Icon", &tile).AttachComponent<Ticker>();
    tile.AttachComponent<Animator>();
    for (int shown = 0; shown < 3; ++shown) {
        tile.SetActive(false);
        Frames(2);
        tile.SetActive(true);
        // Taken after the object is shown again, so just the next 4 frames count. A component
        // bound twice would give 8 runs instead of 4.
        const int before = ticker.runs;
        Frames(4);
        EXPECT_EQ(ticker.runs - before, 4) << "showing " << shown;
    }
}

}  // namespace
