/*
 * Checks the values that each kind of tween writes to its target over time: jumps, moves,
 * rotations, scales, paths, shakes, fill amounts and plain floats, together with eases, delays,
 * loops and time scale. A test sets a start value, makes a tween, runs frames of a chosen length
 * and compares the target part-way and at the end. Part-way values are compared with a tolerance
 * where rounding can creep in, while end values are often compared exactly, because a finished
 * tween must land on its end. Tests that need plain shares of the way ask for the linear ease,
 * since this fixture leaves the default as it is.
 */
#include "Engine/Tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Random.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Platform/Log.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine::Tween {
namespace {

using Math::Vector3;

// 1/60 has no exact binary form, so sums of such frames carry rounding. Tests that need exact
// shares pass lengths such as 0.125 or 0.0625, which add up without error.
constexpr float kFrame = 1.0f / 60.0f;

// Degrees between two rotations, whatever the sign of the quaternions.
float AngleBetween(const Math::Quaternion& a, const Math::Quaternion& b) {
    return Math::Angle(a, b);
}

// Euler offsets in (-180, 180].
Vector3 Signed(Vector3 degrees) {
    // Brings angles given as 0 to 360 to the nearest side of zero, so that a small turn backwards
    // reads as small: 350 becomes -10, while 180 stays.
    for (int i = 0; i < 3; ++i) {
        if (degrees[i] > 180.0f) degrees[i] -= 360.0f;
    }
    return degrees;
}

class TweensTest : public ::testing::Test {
protected:
    void Frames(const int count, const float seconds = kFrame) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(seconds);
    }

    // Declared first because the members below are built from it in order: the manager is added to
    // it, and the object is made in its active scene. The references stay usable only as long as
    // the runtime owns what they name.
    Core::Runtime runtime;
    TweenManager& manager = runtime.AddService(std::make_unique<TweenManager>());
    Core::Object& object = runtime.ActiveScene().CreateObject("mover");
    Core::Transform& transform = object.GetTransform();
};

TEST_F(TweensTest, JumpOfPowerOnePeaksMidwayAndLandsExactlyInTheFrameItsTimeRunsOut) {
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    const Vector3 end{2.0f, 0.5f, -1.0f};
    int completions = 0;
    // The jump adds its height to the straight line from start to end. Half way that line is at
    // (1, 0.25, -0.5), and the full power of 1 on top gives a y of 1.25.
    const TweenHandle jump =
        Tweens::LocalJump(transform, end, 1.0f, 1, 0.5f).WithEase(Ease::Linear).WhenDone([&] {
            ++completions;
        });

    Frames(15);  // 0.25 s: the middle of the jump
    const Vector3 middle = transform.LocalPosition();
    EXPECT_NEAR(middle.x, 1.0f, 1e-3f);
    EXPECT_NEAR(middle.z, -0.5f, 1e-3f);
    EXPECT_NEAR(middle.y, 0.25f + 1.0f, 1e-3f);  // the line is at 0.25 there

    Frames(14);  // 29 frames: still in the air, above the line
    EXPECT_TRUE(jump.IsActive());
    EXPECT_EQ(completions, 0);
    // After 29 of 30 frames the line is at about 0.483. The hop has not quite come down, so y must
    // still be above that.
    const float line = 0.5f * (29.0f / 30.0f);
    EXPECT_GT(transform.LocalPosition().y, line);

    Frames(1);  // 30 frames of 1/60 s: 0.5 s has passed
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(jump.IsActive());
    // Compared exactly: the last step has to give the end itself, not a sum of steps that comes
    // close to it.
    EXPECT_EQ(transform.LocalPosition(), end);

    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transform.LocalPosition(), end);
}

TEST_F(TweensTest, SeveralJumpsTouchTheLineBetweenHops) {
    const Vector3 end{3.0f, 0.0f, 0.0f};
    // Three hops share 0.375 s, so each takes 0.125 s and covers one unit of x. Frames of 0.0625 s
    // therefore fall in turn on the top and on the foot of a hop.
    Tweens::LocalJump(transform, end, 2.0f, 3, 0.375f).WithEase(Ease::Linear);
    Frames(1, 0.0625f);  // the middle of the first hop
    EXPECT_NEAR(transform.LocalPosition().y, 2.0f, 1e-4f);
    Frames(1, 0.0625f);  // the end of the first hop
    EXPECT_NEAR(transform.LocalPosition().y, 0.0f, 1e-4f);
    EXPECT_NEAR(transform.LocalPosition().x, 1.0f, 1e-4f);
    Frames(1, 0.0625f);  // the middle of the second
    EXPECT_NEAR(transform.LocalPosition().y, 2.0f, 1e-4f);
    Frames(3, 0.0625f);
    EXPECT_EQ(transform.LocalPosition(), end);
}

TEST_F(TweensTest, MoveTweensTheWorldPositionAndLocalMoveTheLocalOne) {
    Core::Object& parent = runtime.ActiveScene().CreateObject("parent");
    parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    transform.SetParent(&parent.GetTransform(), false);
    Core::Object& other = runtime.ActiveScene().CreateObject("other", &parent.GetTransform());

    // Both tweens get the same numbers under a parent at x = 10. The world move must end with a
    // local x of -10 to stand at world x 0, while the local one ends at world x 10.
    Tweens::Move(transform, {0.0f, 4.0f, 0.0f}, 0.25f);
    Tweens::LocalMove(other.GetTransform(), {0.0f, 4.0f, 0.0f}, 0.25f);
    Frames(4, 0.0625f);
    EXPECT_EQ(transform.Position(), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(other.GetTransform().LocalPosition(), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(other.GetTransform().Position(), Vector3(10.0f, 4.0f, 0.0f));
}

TEST_F(TweensTest, TheDefaultEaseIsOutQuadAndChangesForLaterTweens) {
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
    Tweens::LocalMove(transform, {1.0f, 0.0f, 0.0f}, 1.0f);
    Frames(1, 0.25f);
    // A quarter of the way in time is already 1 - 0.75 x 0.75 = 0.4375 of the distance with this
    // ease, well clear of the linear 0.25.
    EXPECT_NEAR(transform.LocalPosition().x, Evaluate(Ease::OutQuad, 0.25f), 1e-5f);

    Tweens::SetDefaultEase(Ease::Linear);
    Core::Transform& second = runtime.ActiveScene().CreateObject("second").GetTransform();
    Tweens::LocalMove(second, {1.0f, 0.0f, 0.0f}, 1.0f);
    Frames(1, 0.25f);
    EXPECT_NEAR(second.LocalPosition().x, 0.25f, 1e-5f);
    // The first tween keeps the ease it was made with.
    EXPECT_NEAR(transform.LocalPosition().x, Evaluate(Ease::OutQuad, 0.5f), 1e-5f);

    Core::Transform& third = runtime.ActiveScene().CreateObject("third").GetTransform();
    // The default is linear by now, so a value of about 0.0156 after a quarter of the time shows
    // that the tween's own ease wins.
    Tweens::LocalMove(third, {1.0f, 0.0f, 0.0f}, 1.0f).WithEase(Ease::InCubic);
    Frames(1, 0.25f);
    EXPECT_NEAR(third.LocalPosition().x, 0.25f * 0.25f * 0.25f, 1e-5f);
}

TEST_F(TweensTest, DelayWaitsAndTheStartValueIsReadWhenTheTweenStarts) {
    // The wait of 0.25 s takes two frames of 0.125 s and the move itself four more. Had the start
    // been read at creation, x would be 2 at the half-way check, not 3.
    Tweens::LocalMove(transform, {4.0f, 0.0f, 0.0f}, 0.5f).WithEase(Ease::Linear).WithDelay(0.25f);
    Frames(1, 0.125f);
    transform.SetLocalPosition({2.0f, 0.0f, 0.0f});  // moved by someone else before the start
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 2.0f);
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 3.0f);  // half way from 2 to 4
    Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 4.0f);
}

TEST_F(TweensTest, RotateTakesTheShortestWayRound) {
    transform.SetLocalEulerAngles({0.0f, 350.0f, 0.0f});
    // From 350 to 10 is 20 degrees through zero, or 340 the other way.
    Tweens::LocalRotate(transform, {0.0f, 10.0f, 0.0f}, 1.0f).WithEase(Ease::Linear);
    float largest = 0.0f;
    // Four frames are half of the second. The angle to straight ahead should shrink by 2.5 degrees
    // a frame, from 10 through 7.5 to 0; the long way would pass 180 instead and show up in the
    // largest value.
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.125f);
        largest = std::max(largest, AngleBetween(transform.LocalRotation(), Math::Identity));
    }
    // Half way the object faces straight ahead, having turned 10 degrees, never 170.
    EXPECT_LT(AngleBetween(transform.LocalRotation(), Math::Identity), 1e-2f);
    EXPECT_LE(largest, 10.0f + 1e-2f);
    Frames(4, 0.125f);
    EXPECT_LT(AngleBetween(transform.LocalRotation(), Math::Euler({0.0f, 10.0f, 0.0f})), 1e-3f);
}

TEST_F(TweensTest, RotateTweensTheWorldRotationUnderARotatedParent) {
    Core::Object& parent = runtime.ActiveScene().CreateObject("parent");
    parent.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    transform.SetParent(&parent.GetTransform(), false);
    // The parent is turned by 90 degrees, so writing this rotation as the local one would leave
    // the world rotation wrong. Only the end is checked, so the ease does not matter.
    const Math::Quaternion target = Math::Euler({30.0f, 0.0f, 0.0f});
    Tweens::Rotate(transform, {30.0f, 0.0f, 0.0f}, 0.5f);
    Frames(4, 0.125f);
    EXPECT_LT(AngleBetween(transform.Rotation(), target), 1e-3f);
}

TEST_F(TweensTest, ScaleTweensTheLocalScale) {
    transform.SetLocalScale(Vector3{2.0f});
    Tweens::Scale(transform, 0.0f, 0.5f).WithEase(Ease::Linear);
    Frames(2, 0.125f);
    EXPECT_EQ(transform.LocalScale(), Vector3{1.0f});
    Frames(2, 0.125f);
    EXPECT_EQ(transform.LocalScale(), Vector3{0.0f});
}

// A curve that overshoots carries the value past its end on the way (a pop) and still lands on it.
TEST_F(TweensTest, AnOvershootingCurveGoesPastTheEndAndLandsOnIt) {
    for (const Ease ease : {Ease::OutBack, Ease::OutElastic}) {
        SCOPED_TRACE(static_cast<int>(ease));
        // Both values are set back for each ease, since the round before left them at their ends
        // and a tween from there would have no distance to overshoot.
        transform.SetLocalScale(Vector3{0.5f});
        transform.SetLocalPosition(Vector3{0.0f});
        Tweens::Scale(transform, 1.0f, 0.5f).WithEase(ease);
        Tweens::LocalMove(transform, {0.0f, 10.0f, 0.0f}, 0.5f).WithEase(ease);
        float largest = 0.0f, highest = 0.0f;
        // 40 frames of 1/60 s are about 0.67 s, past the 0.5 s of the tweens, so the loop sees the
        // overshoot as well as the landing.
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            largest = std::max(largest, transform.LocalScale().x);
            highest = std::max(highest, transform.LocalPosition().y);
        }
        // Both limits ask for at least one per cent beyond the end value, more than rounding could
        // give.
        EXPECT_GT(largest, 1.01f);
        EXPECT_GT(highest, 10.1f);
        EXPECT_EQ(transform.LocalScale(), Vector3{1.0f});
        EXPECT_EQ(transform.LocalPosition(), Vector3(0.0f, 10.0f, 0.0f));
    }
}

TEST_F(TweensTest, LinearPathRunsAtConstantSpeedFromTheCurrentPositionAndEndsOnTheLastPoint) {
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Legs of length 1, 3 and 4: eight units in all.
    const std::vector<Vector3> points{{1.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 0.0f}, {1.0f, 3.0f, 4.0f}};
    // The current position is the start of the path and is not among the points. Eight units in 2
    // s are 4 units a second, so each frame of 0.25 s moves one unit along the legs, whatever
    // their lengths; equal time for each leg would give other positions.
    Tweens::LocalPath(transform, points, 2.0f, PathType::Linear, PathMode::Full3D, 10)
        .WithEase(Ease::Linear);
    std::vector<Vector3> seen{transform.LocalPosition()};
    for (int i = 0; i < 8; ++i) {
        Frames(1, 0.25f);
        seen.push_back(transform.LocalPosition());
    }
    const std::vector<Vector3> expected{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0},
                                        {1, 3, 1}, {1, 3, 2}, {1, 3, 3}, {1, 3, 4}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(glm::distance(seen[i], expected[i]), 0.0f, 1e-4f) << "step " << i;
    }
    EXPECT_EQ(transform.LocalPosition(), points.back());
}

TEST_F(TweensTest, CurvedPathPassesThroughItsPoints) {
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    const std::vector<Vector3> points{{2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 2.0f}};
    Tweens::LocalPath(transform, points, 1.0f, PathType::CatmullRom, PathMode::Full3D, 10)
        .WithEase(Ease::Linear);
    // Starts larger than any distance on this path, so the first frame replaces it.
    float nearestToCorner = 100.0f;
    // The path is at least 4 units long, so 200 frames move about 0.02 units each on average. A
    // curve that goes through the corner must then have a frame within 0.05 of it.
    for (int i = 0; i < 200; ++i) {
        Frames(1, 1.0f / 200.0f);
        nearestToCorner =
            std::min(nearestToCorner, glm::distance(transform.LocalPosition(), points[0]));
    }
    EXPECT_LT(nearestToCorner, 0.05f);
    EXPECT_EQ(transform.LocalPosition(), points.back());
}

TEST_F(TweensTest, ShakeStaysWithinItsStrengthFadesAndEndsAtTheStartRotation) {
    // A fixed seed gives the same shake on each run, so the sums compared below do not vary.
    Math::Random::InitState(7);
    const Math::Quaternion start = Math::Euler({10.0f, 20.0f, 0.0f});
    transform.SetLocalRotation(start);
    const Vector3 strength{30.0f, 10.0f, 5.0f};
    const TweenHandle shake = Tweens::ShakeRotation(transform, 1.0f, strength);
    float firstHalf = 0.0f;
    float secondHalf = 0.0f;
    // Stops after 59 of the 60 frames, while the shake still runs; the single frame after the loop
    // ends it.
    for (int i = 1; i < 60; ++i) {
        Frames(1);
        // Taking the start rotation out leaves the shake's own turn. It is made signed first,
        // because an offset of -5 degrees may be read back as 355 and would seem to break the
        // limit.
        const Vector3 offset =
            Signed(Math::EulerAngles(glm::inverse(start) * transform.LocalRotation()));
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_LE(std::abs(offset[axis]), strength[axis] + 1e-2f) << "frame " << i;
        }
        // The first sum takes frames 1 to 29 and the second 30 to 59. The second has one sample
        // more and must still be the smaller, which shows the fading.
        const float angle = AngleBetween(transform.LocalRotation(), start);
        (i < 30 ? firstHalf : secondHalf) += angle;
    }
    EXPECT_GT(firstHalf, 0.0f);
    EXPECT_GT(firstHalf, secondHalf);  // fading out
    Frames(1);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(transform.LocalRotation(), start);
}

TEST_F(TweensTest, ShakeRepeatsForTheSameSeed) {
    // Each run sets the seed and the rotation again, so both start from the same state and poses
    // can be compared exactly.
    const auto run = [&] {
        Math::Random::InitState(99);
        transform.SetLocalRotation(Math::Identity);
        Tweens::ShakeRotation(transform, 0.5f, 20.0f);
        std::vector<Math::Quaternion> poses;
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            poses.push_back(transform.LocalRotation());
        }
        // Ten frames are about 0.17 s of the 0.5 s shake. Left alive, it would go on writing to
        // the same rotation during the second run.
        Tweens::KillAll();
        return poses;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    // Guards against two runs that agree only because nothing moved.
    EXPECT_GT(AngleBetween(first[3], Math::Identity), 0.5f);
}

// A target that is no component, so no scene object decides how long it lives.
struct Gauge : IFillAmount {
    float amount = 0.0f;
    float FillAmount() const override { return amount; }
    void SetFillAmount(const float value) override { amount = value; }
};

// The same gauge as part of an object, so that destroying the object takes the tween's target
// away.
struct GaugeComponent : Core::Component, IFillAmount {
    float amount = 0.0f;
    float FillAmount() const override { return amount; }
    void SetFillAmount(const float value) override { amount = value; }
};

TEST_F(TweensTest, FillAmountAndFloatTweensDriveTheirTargets) {
    Gauge gauge;
    gauge.amount = 0.2f;
    float volume = 1.0f;
    Tweens::FillAmount(gauge, 0.6f, 0.5f).WithEase(Ease::Linear);
    // The address serves as the target by which the tween is found and killed later; reading and
    // writing go through the two functions.
    Tweens::To(
        &volume, [&] { return volume; }, [&](const float v) { volume = v; }, 0.0f, 0.5f)
        .WithEase(Ease::Linear);
    Frames(2, 0.125f);
    // Half of 0.5 s has passed: 0.2 plus half of 0.4 gives 0.4, and the volume is half way from 1
    // to 0.
    EXPECT_NEAR(gauge.amount, 0.4f, 1e-6f);
    EXPECT_NEAR(volume, 0.5f, 1e-6f);
    // Both targets are locals that end before the runtime does, so their tweens are stopped here.
    // The gauge keeps its part-way value, while the volume is completed to 0.
    EXPECT_EQ(Tweens::Kill(gauge), 1);
    EXPECT_EQ(Tweens::Kill(&volume, true), 1);
    EXPECT_EQ(volume, 0.0f);
    Frames(2, 0.125f);
    EXPECT_NEAR(gauge.amount, 0.4f, 1e-6f);
}

TEST_F(TweensTest, FillAmountOnAComponentDiesWithIt) {
    GaugeComponent& gauge = object.AttachComponent<GaugeComponent>();
    const TweenHandle fill = Tweens::FillAmount(gauge, 1.0f, 1.0f);
    Frames(1);
    EXPECT_GT(gauge.amount, 0.0f);
    runtime.ActiveScene().Destroy(object);
    Frames(2);  // destroyed at the end of the first; the tween must not touch it after
    EXPECT_FALSE(fill.IsActive());
}

TEST_F(TweensTest, TimeScaleZeroFreezesTweens) {
    Tweens::LocalMove(transform, {1.0f, 0.0f, 0.0f}, 0.5f).WithEase(Ease::Linear);
    Frames(1, 0.125f);
    Core::Time::SetTimeScale(0.0f);
    // 30 frames of 1/60 s would be enough to finish the move if time were running; x must stay at
    // 0.125 / 0.5 = 0.25.
    Frames(30);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.25f);
    Core::Time::SetTimeScale(2.0f);
    // At double speed the frame counts as 0.25 s, half of the duration, and takes x from 0.25 to
    // 0.75.
    Frames(1, 0.125f);
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.75f);
    // The scale is set through a static call and not on this runtime, so it is put back before the
    // test ends.
    Core::Time::SetTimeScale(1.0f);
}

TEST_F(TweensTest, LoopsRestartOrGoBackAndForth) {
    int completions = 0;
    // Two loops of 0.25 s make four frames: two out and two back. The tween ends where it began,
    // and its callback runs once after the last loop, not once for each.
    Tweens::LocalMove(transform, {1.0f, 0.0f, 0.0f}, 0.25f)
        .WithEase(Ease::Linear)
        .WithLoops(2, LoopType::Yoyo)
        .WhenDone([&] { ++completions; });
    Frames(3, 0.125f);  // the way back, half done
    EXPECT_FLOAT_EQ(transform.LocalPosition().x, 0.5f);
    Frames(1, 0.125f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transform.LocalPosition().x, 0.0f);

    Core::Transform& other = runtime.ActiveScene().CreateObject("other").GetTransform();
    // A count of -1 repeats without end, jumping back to the start each time: 9 x 0.125 s = 1.125
    // s, or 4.5 loops, leaves x at 0.5.
    const TweenHandle endless =
        Tweens::LocalMove(other, {1.0f, 0.0f, 0.0f}, 0.25f).WithEase(Ease::Linear).WithLoops(-1);
    Frames(9, 0.125f);  // 4.5 loops
    EXPECT_FLOAT_EQ(other.LocalPosition().x, 0.5f);
    EXPECT_TRUE(endless.IsActive());
    // An endless tween has no last loop to run to, so completing it puts the value at the end of a
    // loop.
    endless.Complete();
    EXPECT_EQ(other.LocalPosition().x, 1.0f);
}

TEST(TweensWithoutManagerTest, CallsLogAnErrorAndReturnAnInactiveHandle) {
    // No manager is added to this runtime. The capture exists before the call so that the logged
    // error is caught, and chaining on the returned handle must work even though it stands for no
    // tween.
    Core::Runtime runtime;
    Platform::LogCapture capture;
    Core::Transform& transform = runtime.ActiveScene().CreateObject("lonely").GetTransform();
    const TweenHandle move = Tweens::Move(transform, {1.0f, 0.0f, 0.0f}, 1.0f).WhenDone([] {});
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "No tween manager"));
    runtime.Frame(kFrame);
    EXPECT_EQ(transform.LocalPosition(), Vector3{0.0f});
}

}  // namespace
}  // namespace Engine::Tween
