/*
 * Checks the Scalar helpers for floats, vectors and quaternions: interpolation, clamping,
 * wrapping, angles, stepping towards a target and damped following. Much of it covers the inputs
 * where the plain formulas break down, such as zero lengths, opposite directions, equal ends and
 * zero or huge time steps. Helpers that work on both floats and vectors are often run side by side
 * on matching values, so that the two overloads can't drift apart. DampTowards carries its
 * velocity between calls in a variable of the caller, which the tests keep and inspect.
 */
#include "Engine/Math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Math/Rotations.h"
#include "ExpectNear.h"

namespace Engine::Math {
namespace {

TEST(ScalarTest, LerpClampsItsFactorAndLerpUnclampedDoesNot) {
    struct Case {
        float t, clamped, unclamped;
    };
    // With ends 0 and 10, a factor of -0.5 gives -5 unclamped and 0 clamped; 1.5 gives 15 and 10.
    // The vector form mirrors the value in y to show that each component is treated alike.
    for (const Case& c : std::vector<Case>{
             {-0.5f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.25f, 2.5f, 2.5f}, {1.5f, 10.0f, 15.0f}}) {
        SCOPED_TRACE(c.t);
        EXPECT_FLOAT_EQ(c.clamped, Scalar::Lerp(0.0f, 10.0f, c.t));
        EXPECT_FLOAT_EQ(c.unclamped, Scalar::LerpUnclamped(0.0f, 10.0f, c.t));
        ExpectNear(Vector3(c.clamped, -c.clamped, 0.0f),
                   Scalar::Lerp(Vector3(0.0f), Vector3(10.0f, -10.0f, 0.0f), c.t));
        ExpectNear(Vector3(c.unclamped, -c.unclamped, 0.0f),
                   Scalar::LerpUnclamped(Vector3(0.0f), Vector3(10.0f, -10.0f, 0.0f), c.t));
    }
}

TEST(ScalarTest, ScalarHelpers) {
    EXPECT_EQ(0.0f, Scalar::Clamp01(-0.3f));
    EXPECT_EQ(1.0f, Scalar::Clamp01(1.7f));
    EXPECT_EQ(0.4f, Scalar::Clamp01(0.4f));
    EXPECT_EQ(3, Scalar::Clamp(7, -2, 3));
    EXPECT_EQ(-2, Scalar::Clamp(-9, -2, 3));

    // (12.5 - 10) / (20 - 10) = 0.25. A value past the end is clamped to 1, reversed ends work too
    // with -7.5 / -10 = 0.75, and equal ends give 0 where the division would be 0 / 0.
    EXPECT_FLOAT_EQ(0.25f, Scalar::InverseLerp(10.0f, 20.0f, 12.5f));
    EXPECT_FLOAT_EQ(1.0f, Scalar::InverseLerp(10.0f, 20.0f, 30.0f));
    EXPECT_FLOAT_EQ(0.75f, Scalar::InverseLerp(20.0f, 10.0f, 12.5f));
    EXPECT_EQ(0.0f, Scalar::InverseLerp(5.0f, 5.0f, 5.0f));

    // Repeat wraps into the range from 0 up to but not including the length: 7.5 - 2 * 3 = 1.5,
    // and -0.5 + 3 = 2.5.
    EXPECT_FLOAT_EQ(1.5f, Scalar::Repeat(7.5f, 3.0f));
    EXPECT_FLOAT_EQ(2.5f, Scalar::Repeat(-0.5f, 3.0f));
    // In float, -1e-9 + 360 rounds to 360 itself, which would break the promise that the result
    // stays below the length.
    EXPECT_LT(Scalar::Repeat(-1e-9f, 360.0f), 360.0f);
    // PingPong with length 2 repeats every 4: at 3 it is on the way back, 4 - 3 = 1, and 4.5 has
    // begun the next rise at 0.5.
    EXPECT_FLOAT_EQ(1.0f, Scalar::PingPong(3.0f, 2.0f));
    EXPECT_FLOAT_EQ(0.5f, Scalar::PingPong(4.5f, 2.0f));

    // The raw difference 10 - 350 = -340 becomes the short turn of +20. Exactly half a turn counts
    // as +180.
    EXPECT_FLOAT_EQ(20.0f, Scalar::DeltaAngle(350.0f, 10.0f));
    EXPECT_FLOAT_EQ(-20.0f, Scalar::DeltaAngle(10.0f, 350.0f));
    EXPECT_FLOAT_EQ(180.0f, Scalar::DeltaAngle(0.0f, 180.0f));
    EXPECT_FLOAT_EQ(0.0f, Scalar::DeltaAngle(30.0f, 390.0f));
    EXPECT_FLOAT_EQ(360.0f, Scalar::LerpAngle(350.0f, 10.0f, 0.5f));  // the short way, through 0
    // The remaining turn is 20, less than the step of 30, so the target is returned as given, 10
    // and not 370. With a step of 5 the result is simply 350 + 5.
    EXPECT_FLOAT_EQ(10.0f, Scalar::MoveTowardsAngle(350.0f, 10.0f, 30.0f));
    EXPECT_FLOAT_EQ(355.0f, Scalar::MoveTowardsAngle(350.0f, 10.0f, 5.0f));

    // Zero counts as positive, so Sign never returns 0.
    EXPECT_EQ(1.0f, Scalar::Sign(0.0f));
    EXPECT_EQ(-1.0f, Scalar::Sign(-0.001f));
    EXPECT_TRUE(Scalar::Approximately(1.0f, 1.0f + 1e-7f));
    // The tolerance grows with the values: a gap of about 1e-4 passes at 1000, while a gap of 1e-5
    // next to 0 does not.
    EXPECT_TRUE(Scalar::Approximately(1000.0f, 1000.0001f));
    EXPECT_FALSE(Scalar::Approximately(1.0f, 1.001f));
    EXPECT_FALSE(Scalar::Approximately(0.0f, 1e-5f));
}

TEST(ScalarTest, MoveTowardsStepsAtMostTheDeltaAndNeverPassesTheTarget) {
    EXPECT_EQ(3.0f, Scalar::MoveTowards(0.0f, 10.0f, 3.0f));
    EXPECT_EQ(7.0f, Scalar::MoveTowards(10.0f, 0.0f, 3.0f));
    EXPECT_EQ(10.0f, Scalar::MoveTowards(9.0f, 10.0f, 3.0f));
    // The distance is 5, so a step of 2 goes along (0.6, 0.8) and ends at (1.2, 1.6).
    ExpectNear({1.2f, 1.6f, 0.0f}, Scalar::MoveTowards(Vector3(0.0f), {3.0f, 4.0f, 0.0f}, 2.0f));

    float x = 0.0f;
    Vector3 p(0.0f);
    const Vector3 target(0.3f, -1.0f, 2.0f);
    // Forty steps are more than enough for both: x needs 15 steps of 0.07 to cover 1, and p needs
    // 33 to cover about 2.26. The remaining steps check that they stay put once there.
    for (int i = 0; i < 40; ++i) {
        x = Scalar::MoveTowards(x, 1.0f, 0.07f);
        p = Scalar::MoveTowards(p, target, 0.07f);
        EXPECT_LE(x, 1.0f);
        // The path starts at the origin, so passing the target would show as a greater length.
        EXPECT_LE(glm::length(p), glm::length(target) + 1e-6f);
    }
    EXPECT_EQ(1.0f, x);
    EXPECT_EQ(target, p);  // lands exactly, not within rounding
}

TEST(ScalarTest, ClampMagnitudeKeepsTheDirection) {
    // The length is 5: a limit of 10 leaves the vector alone and 2.5 halves it. A negative limit
    // acts like 0, and a zero vector must not be divided by its own length.
    const Vector3 v(3.0f, 4.0f, 0.0f);
    ExpectNear(v, Scalar::ClampMagnitude(v, 10.0f));
    ExpectNear({1.5f, 2.0f, 0.0f}, Scalar::ClampMagnitude(v, 2.5f));
    ExpectNear(Vector3(0.0f), Scalar::ClampMagnitude(v, 0.0f));
    ExpectNear(Vector3(0.0f), Scalar::ClampMagnitude(v, -1.0f));
    ExpectNear(Vector3(0.0f), Scalar::ClampMagnitude(Vector3(0.0f), 1.0f));
}

TEST(ScalarTest, ProjectOnPlaneAndAngles) {
    // The normal has length 2 on purpose: the projection has to divide by its squared length, or y
    // would not come out as 0. A zero normal defines no plane and leaves the vector unchanged.
    ExpectNear({1.0f, 0.0f, 3.0f}, Scalar::ProjectOnPlane({1.0f, 2.0f, 3.0f}, {0.0f, 2.0f, 0.0f}));
    ExpectNear({1.0f, 2.0f, 3.0f}, Scalar::ProjectOnPlane({1.0f, 2.0f, 3.0f}, Vector3(0.0f)));

    EXPECT_NEAR(90.0f, Scalar::Angle(Forward, Right), 1e-4f);
    // The lengths of the inputs must not affect the angle; a zero vector has no direction and
    // gives 0.
    EXPECT_NEAR(180.0f, Scalar::Angle(Forward, -2.0f * Forward), 1e-4f);
    EXPECT_NEAR(0.0f, Scalar::Angle(Forward, 3.0f * Forward), 1e-4f);
    EXPECT_EQ(0.0f, Scalar::Angle(Vector3(0.0f), Forward));
    // A tiny angle still reads as itself (acos of a rounded cosine would give 0).
    EXPECT_NEAR(0.0057296f, Scalar::Angle({1.0f, 0.0f, 0.0f}, {1.0f, 1e-4f, 0.0f}), 1e-6f);

    // Left-handed, +Y up: turning from +Z to +X is a positive yaw, like Euler(0, 90, 0).
    EXPECT_NEAR(90.0f, Scalar::SignedAngle(Forward, Right, Up), 1e-4f);
    // Swapping the two directions flips the sign, since the turn is measured from the first to the
    // second about the axis.
    EXPECT_NEAR(-90.0f, Scalar::SignedAngle(Right, Forward, Up), 1e-4f);
    EXPECT_NEAR(-45.0f, Scalar::SignedAngle(Forward, Euler({0.0f, -45.0f, 0.0f}) * Forward, Up),
                1e-3f);
}

TEST(ScalarTest, VectorSlerpTurnsTheDirectionAndLerpsTheLength) {
    // The inputs are perpendicular with lengths 2 and 4, so at t the expected angle is 90 * t and
    // the length 2 + 2 * t. At 0.5 that is 45 degrees and length 3; at 2, unclamped, 180 degrees
    // and length 6.
    const Vector3 a(2.0f, 0.0f, 0.0f);
    const Vector3 b(0.0f, 0.0f, 4.0f);
    // The ends are compared exactly: rounding in the trigonometry must not show at t = 0 or 1.
    EXPECT_EQ(a, Scalar::Slerp(a, b, 0.0f));
    EXPECT_EQ(b, Scalar::Slerp(a, b, 1.0f));
    EXPECT_EQ(b, Scalar::Slerp(a, b, 1.5f));
    ExpectNear(3.0f * glm::normalize(Vector3(1.0f, 0.0f, 1.0f)), Scalar::Slerp(a, b, 0.5f));
    for (const float t : {0.1f, 0.3f, 0.8f}) {
        SCOPED_TRACE(t);
        const Vector3 v = Scalar::Slerp(a, b, t);
        EXPECT_NEAR(90.0f * t, Scalar::Angle(a, v), 1e-3f);  // constant angular speed
        EXPECT_NEAR(2.0f + 2.0f * t, glm::length(v), 1e-5f);
        EXPECT_NEAR(0.0f, v.y, 1e-6f);  // stays in the plane of a and b
    }
    // Unclamped goes on round the same circle: at t = 2, 180 degrees from a.
    ExpectNear({-6.0f, 0.0f, 0.0f}, Scalar::SlerpUnclamped(a, b, 2.0f));
}

TEST(ScalarTest, VectorSlerpHandlesParallelOppositeAndZeroInputs) {
    const Vector3 x(1.0f, 0.0f, 0.0f);
    ExpectNear({2.0f, 0.0f, 0.0f}, Scalar::Slerp(x, 3.0f * x, 0.5f));

    // Opposite vectors have a zero cross product and so no unique plane to turn in. Any
    // perpendicular axis will do, which is why only the length, (1 + 3) / 2 = 2, and the right
    // angle are checked and not the side.
    const Vector3 opposite = Scalar::Slerp(x, -3.0f * x, 0.5f);
    EXPECT_NEAR(2.0f, glm::length(opposite), 1e-5f);
    EXPECT_NEAR(0.0f, glm::dot(opposite, x), 1e-5f);  // half way round: perpendicular
    const Vector3 overTheTop = Scalar::Slerp(Up, -3.0f * Up, 0.5f);  // the fallback axis case
    EXPECT_NEAR(2.0f, glm::length(overTheTop), 1e-5f);
    EXPECT_NEAR(0.0f, glm::dot(overTheTop, Up), 1e-5f);

    // A zero vector has no direction, so the result takes that of the other one, with length (0 +
    // 2) / 2 = 1.
    ExpectNear({1.0f, 0.0f, 0.0f}, Scalar::Slerp(Vector3(0.0f), 2.0f * x, 0.5f));
    ExpectNear(Vector3(0.0f), Scalar::Slerp(Vector3(0.0f), Vector3(0.0f), 0.5f));
    // The sine of 180 degrees is 0, so the usual slerp weights would divide by zero and give NaN.
    for (const float t : {0.25f, 0.5f, 0.75f}) {
        const Vector3 v = Scalar::Slerp(x, -x, t);
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
        EXPECT_NEAR(180.0f * t, Scalar::Angle(x, v), 1e-3f);
    }
}

TEST(ScalarTest, QuaternionSlerpTakesTheShortWay) {
    const Quaternion from = Identity;
    const Quaternion to = Euler({0.0f, 270.0f, 0.0f});  // the same as a yaw of -90
    // A quaternion and its negative are the same rotation, but only one of them lies on the near
    // side of the start. Without a sign flip the other would turn 270 degrees the long way round.
    for (const Quaternion& target : {to, -to}) {
        const Quaternion half = Scalar::Slerp(from, target, 0.5f);
        // Comparing the turned Forward instead of the quaternions ignores which of the two signs
        // came out.
        ExpectNear(Euler({0.0f, -45.0f, 0.0f}) * Forward, half * Forward);
        const Quaternion halfLerp = Scalar::Lerp(from, target, 0.5f);
        ExpectNear(Euler({0.0f, -45.0f, 0.0f}) * Forward, halfLerp * Forward);
    }
    // Constant angular speed: a quarter of the way is a quarter of the angle.
    const Quaternion quarter = Scalar::Slerp(Identity, Euler({0.0f, 120.0f, 0.0f}), 0.25f);
    EXPECT_NEAR(30.0f, Angle(Identity, quarter), 1e-3f);
    // Factors of 3 and -1 are clamped to the target and to the start.
    EXPECT_NEAR(0.0f,
                Angle(Euler({0.0f, 120.0f, 0.0f}),
                      Scalar::Slerp(Identity, Euler({0.0f, 120.0f, 0.0f}), 3.0f)),
                1e-3f);
    EXPECT_NEAR(0.0f, Angle(Identity, Scalar::Slerp(Identity, Euler({0.0f, 120.0f, 0.0f}), -1.0f)),
                1e-3f);
    // Nearly equal rotations stay finite and unit length.
    const Quaternion close = Scalar::Slerp(Identity, Euler({0.0f, 0.001f, 0.0f}), 0.5f);
    // The sine of so small an angle is almost 0, and dividing by it could spoil the length.
    EXPECT_NEAR(1.0f, glm::length(close), 1e-6f);
}

// One run of DampTowards: the starting value and velocity, the parameters of each call, and the
// number of calls. With settles set, the run must also end within 0.01 of the target.
struct DampCase {
    const char* name;
    float start, target, velocity, smoothTime, deltaTime, maxSpeed;
    int frames;
    bool settles;
};

class DampTowardsTest : public ::testing::TestWithParam<DampCase> {};

TEST_P(DampTowardsTest, NeverPassesTheTarget) {
    const DampCase& c = GetParam();
    // Turns "not past the target" into one test for both directions. From 10 down to 0 the side is
    // -1: x = 2 gives -2 and passes, x = -1 gives 1 and fails.
    const float side = c.start < c.target ? 1.0f : -1.0f;
    float x = c.start;
    // DampTowards updates the velocity it is given, so the scalar and the vector run each need
    // their own, kept from frame to frame.
    float v = c.velocity;
    Vector3 p(c.start, 0.0f, 0.0f);
    Vector3 pv(c.velocity, 0.0f, 0.0f);
    const Vector3 target(c.target, 0.0f, 0.0f);
    for (int i = 0; i < c.frames; ++i) {
        x = Scalar::DampTowards(x, c.target, v, c.smoothTime, c.deltaTime, c.maxSpeed);
        p = Scalar::DampTowards(p, target, pv, c.smoothTime, c.deltaTime, c.maxSpeed);
        ASSERT_FALSE(std::isnan(x) || std::isnan(v) || std::isnan(p.x) || std::isnan(pv.x));
        ASSERT_LE(side * (x - c.target), 0.0f) << "frame " << i;
        ASSERT_LE(side * (p.x - c.target), 0.0f) << "frame " << i;
        // Speed left over on arrival would carry the next step past the target.
        if (x == c.target) {
            ASSERT_EQ(0.0f, v) << "landing on the target stops";
        }
    }
    if (c.settles) {
        EXPECT_NEAR(c.target, x, 0.01f);
        EXPECT_NEAR(c.target, p.x, 0.01f);
    }
}

// The steps range from ordinary frames to 1000 seconds with a smooth time of 0.01, and a zero
// smooth time would make 2 / smoothTime infinite. With the speed limit of 2, 600 frames are 10
// seconds, time enough for up to 20 units where 10 are needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DampTowardsTest,
    ::testing::Values(
        DampCase{"at rest", 0.0f, 10.0f, 0.0f, 0.3f, 1.0f / 60.0f, Scalar::Infinity, 300, true},
        DampCase{"rushing in", 0.0f, 10.0f, 100.0f, 0.3f, 1.0f / 60.0f, Scalar::Infinity, 300,
                 true},
        DampCase{"large step", 0.0f, 10.0f, 0.0f, 0.3f, 10.0f, Scalar::Infinity, 5, true},
        DampCase{"large step rushing", 0.0f, 10.0f, 100.0f, 0.3f, 10.0f, Scalar::Infinity, 5, true},
        DampCase{"huge step", 0.0f, 10.0f, 50.0f, 0.01f, 1000.0f, Scalar::Infinity, 3, true},
        DampCase{"target behind", 10.0f, 0.0f, 0.0f, 0.3f, 1.0f / 60.0f, Scalar::Infinity, 300,
                 true},
        DampCase{"target behind rushing", 10.0f, 0.0f, -200.0f, 0.2f, 1.0f / 30.0f,
                 Scalar::Infinity, 300, true},
        DampCase{"moving away first", 0.0f, -5.0f, 20.0f, 0.5f, 1.0f / 60.0f, Scalar::Infinity, 600,
                 true},
        DampCase{"zero smooth time", 0.0f, 10.0f, 0.0f, 0.0f, 1.0f / 60.0f, Scalar::Infinity, 10,
                 true},
        DampCase{"speed limit", 0.0f, 10.0f, 0.0f, 0.3f, 1.0f / 60.0f, 2.0f, 600, true},
        DampCase{"physics step", 3.0f, -3.0f, 0.0f, 0.05f, 0.02f, Scalar::Infinity, 100, true}),
    [](const ::testing::TestParamInfo<DampCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so the
        // spaces have to go. The names must also stay unique within the suite.
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(ScalarTest, DampTowardsFollowsACriticallyDampedSpring) {
    // x(t) = target + (c + (v0 + w c) t) e^(-w t) with c = x0 - target, w = 2 / smoothTime.
    float x = 0.0f;
    float v = 0.0f;
    // 18 steps of 1/60 make 0.3 seconds, exactly one smooth time.
    for (int i = 0; i < 18; ++i)
        x = Scalar::DampTowards(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    const float w = 2.0f / 0.3f;
    // The start velocity is 0 and w * t is 2, so this is 10 - 30 * e^-2, about 5.94. The tolerance
    // below leaves room for an approximated exponential.
    const float exact = 10.0f + (-10.0f + (w * -10.0f) * 0.3f) * std::exp(-w * 0.3f);
    EXPECT_NEAR(exact, x, 0.05f);
    EXPECT_GT(v, 0.0f);
}

TEST(ScalarTest, DampTowardsRespectsTheSpeedLimitAndAZeroStep) {
    float x = 0.0f;
    float v = 0.0f;
    for (int i = 0; i < 60; ++i)
        x = Scalar::DampTowards(x, 100.0f, v, 0.3f, 1.0f / 60.0f, 2.0f);
    EXPECT_LE(x, 2.0f + 1e-3f);  // one second at 2 units per second at most
    // The lower bound makes sure the limit slows the motion without stalling it.
    EXPECT_GT(x, 1.5f);

    // On the target with speed left: it stays (the plain formula would carry it past).
    float speeding = 5.0f;
    EXPECT_EQ(4.0f, Scalar::DampTowards(4.0f, 4.0f, speeding, 0.3f, 1.0f / 60.0f));
    EXPECT_EQ(0.0f, speeding);
    Vector3 vectorSpeeding(5.0f, 0.0f, 0.0f);
    EXPECT_EQ(Vector3(4.0f), Scalar::DampTowards(Vector3(4.0f), Vector3(4.0f), vectorSpeeding, 0.3f,
                                                 1.0f / 60.0f));
    EXPECT_EQ(Vector3(0.0f), vectorSpeeding);

    // A step of zero time must change neither value nor velocity; working out a velocity by
    // dividing by the step would give 0 / 0.
    float still = 4.0f;
    float velocity = 1.5f;
    EXPECT_EQ(4.0f, Scalar::DampTowards(still, 4.0f, velocity, 0.3f, 0.0f));
    EXPECT_EQ(1.5f, velocity);
    Vector3 vectorVelocity(1.0f, 0.0f, 0.0f);
    ExpectNear(Vector3(1.0f),
               Scalar::DampTowards(Vector3(1.0f), Vector3(1.0f), vectorVelocity, 0.3f, 0.0f));
    EXPECT_EQ(1.0f, vectorVelocity.x);
}

TEST(ScalarTest, VectorDampTowardsApproachesMonotonicallyAndKeepsItsVelocity) {
    Vector3 pivot(0.0f);
    Vector3 velocity(0.0f);
    const Vector3 target(6.0f, 0.0f, 8.0f);  // 10 units away
    float distance = glm::length(target - pivot);
    // Half a second of following, short of arrival, so the distance still shrinks on every step
    // and some velocity is left for the check below.
    for (int i = 0; i < 30; ++i) {
        pivot = Scalar::DampTowards(pivot, target, velocity, 0.3f, 1.0f / 60.0f);
        const float now = glm::length(target - pivot);
        EXPECT_LT(now, distance);
        distance = now;
    }
    // The carried velocity points at the old target and keeps pushing when the target changes.
    const Vector3 before = pivot;
    const Vector3 sideways = before + Vector3(0.0f, 2.0f, 0.0f);
    pivot = Scalar::DampTowards(pivot, sideways, velocity, 0.3f, 1.0f / 60.0f);
    // The new target lies straight up in y, where the old one has no part. Any movement along the
    // old direction can therefore come only from the carried velocity; if that were lost, the dot
    // product would be 0.
    EXPECT_GT(glm::dot(pivot - before, target), 0.0f);
    EXPECT_GT(pivot.y, before.y);
}

}  // namespace
}  // namespace Engine::Math
