/*
 * Checks the conversions between Euler angles, directions and quaternions in a left-handed world
 * with +Y up and +Z forward. Expected results come from plain trigonometry or from known
 * directions. Where several angle triples describe one rotation, the tests compare the rotations
 * through Angle and not the numbers.
 */
#include "Engine/Math/Rotations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ExpectNear.h"

namespace Engine::Math {
namespace {

// The textbook axis rotations (column vectors), written out so the test does not lean on glm's
// quaternions.
Vector3 RotateX(const float degrees, const Vector3& v) {
    // At 90 degrees this takes +Y to +Z and +Z to -Y, which is why a positive pitch looks down.
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}
// At 90 degrees this takes +Z to +X, the positive yaw.
Vector3 RotateY(const float degrees, const Vector3& v) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}
// At 90 degrees this takes +X to +Y, the positive roll.
Vector3 RotateZ(const float degrees, const Vector3& v) {
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

TEST(RotationsTest, AxisTurnsOfTheLeftHandedWorld) {
    ExpectNear(Right, Euler({0.0f, 90.0f, 0.0f}) * Forward);  // yaw 90: +Z to +X
    ExpectNear(-Forward, Euler({0.0f, 90.0f, 0.0f}) * Right);
    ExpectNear(-Up, Euler({90.0f, 0.0f, 0.0f}) * Forward);  // pitch 90 looks down
    ExpectNear(Up, Euler({0.0f, 0.0f, 90.0f}) * Right);     // roll 90 lifts +X to +Y
}

TEST(RotationsTest, EulerTurnsAboutZThenXThenY) {
    const std::vector<Vector3> angles{
        {30.0f, 45.0f, 60.0f}, {-20.0f, 170.0f, 10.0f}, {80.0f, -35.0f, 200.0f}};
    const std::vector<Vector3> points{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.3f, -0.5f, 2.0f}};
    for (const Vector3& e : angles) {
        for (const Vector3& p : points) {
            SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
            // The innermost call acts first: roll, then pitch, then yaw. Turns about different
            // axes do not commute, so another order would fail for these mixed angles.
            ExpectNear(RotateY(e.y, RotateX(e.x, RotateZ(e.z, p))), Euler(e) * p);
        }
    }
}

TEST(RotationsTest, EulerAnglesReadsBackTheAnglesThatMadeTheRotation) {
    // Each pitch here lies below 90 or above 270, and each angle within 0 to 360. A pitch such as
    // 100 would come back as a different triple for the same rotation.
    const std::vector<Vector3> angles{{0.0f, 0.0f, 0.0f},      {10.0f, 20.0f, 30.0f},
                                      {45.0f, 300.0f, 180.0f}, {300.0f, 90.0f, 270.0f},
                                      {0.0f, 359.5f, 0.0f},    {89.0f, 45.0f, 30.0f},
                                      {271.0f, 10.0f, 350.0f}, {0.0f, 180.0f, 0.0f}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const Vector3 back = EulerAngles(Euler(e));
        ExpectNear(e, back, 2e-3f);
    }
}

TEST(RotationsTest, EulerAnglesRoundTripsTheRotationAtAndNearGimbalLock) {
    // At a pitch of 90 or -90, yaw and roll turn about the same line, so only their combination
    // can be recovered. The last entry instead starts far outside the 0 to 360 range.
    const std::vector<Vector3> angles{{90.0f, 30.0f, 45.0f},    {-90.0f, 10.0f, 20.0f},
                                      {90.0f, 0.0f, 0.0f},      {89.9f, 30.0f, 45.0f},
                                      {89.999f, 200.0f, 70.0f}, {-89.95f, 15.0f, 300.0f},
                                      {-400.0f, 725.0f, -30.0f}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        const Quaternion q = Euler(e);
        const Vector3 back = EulerAngles(q);
        EXPECT_NEAR(0.0f, Angle(q, Euler(back)), 0.05f);
        // The range is half open: a tiny negative angle must not come back as 360.
        for (const float component : {back.x, back.y, back.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
    }
}

TEST(RotationsTest, LookRotationTurnsForwardTowardsTheTarget) {
    const std::vector<Vector3> directions{{0.0f, 0.0f, 1.0f},
                                          {1.0f, 0.0f, 0.0f},
                                          {-3.0f, 0.0f, -3.0f},
                                          {1.0f, 2.0f, 3.0f},
                                          {0.0f, -1.0f, 0.01f}};
    for (const Vector3& d : directions) {
        SCOPED_TRACE(testing::Message() << d.x << " " << d.y << " " << d.z);
        const Quaternion look = LookRotation(d);
        // Only the direction counts, so inputs of different lengths are compared after
        // normalising.
        ExpectNear(glm::normalize(d), look * Forward);
        EXPECT_NEAR(0.0f, (look * Right).y, 1e-5f);  // no roll: right stays level
        // A level right axis would also fit an upside-down view; this rules that out.
        EXPECT_GT((look * Up).y, 0.0f);
    }
    // Looking along +Z with +Y up, +X is on the right.
    ExpectNear(Right, LookRotation(Forward) * Right);
    EXPECT_NEAR(0.0f, Angle(Euler({0.0f, 90.0f, 0.0f}), LookRotation(Right)), 1e-3f);
    EXPECT_NEAR(45.0f, EulerAngles(LookRotation({1.0f, 0.0f, 1.0f})).y, 1e-3f);
    // A zero direction says nothing about where to look, so no rotation results.
    EXPECT_NEAR(0.0f, Angle(Identity, LookRotation(Vector3(0.0f))), 1e-6f);
}

TEST(RotationsTest, LookRotationAlongUpIsAPlainPitch) {
    // Looking along the up vector leaves the right axis undefined, since their cross product is 0.
    // The expected answer keeps the yaw at 0 and pitches by -90 for up and 90 for down.
    EXPECT_NEAR(0.0f, Angle(Euler({-90.0f, 0.0f, 0.0f}), LookRotation(Up)), 1e-3f);
    EXPECT_NEAR(0.0f, Angle(Euler({90.0f, 0.0f, 0.0f}), LookRotation(-Up)), 1e-3f);
    ExpectNear(Right, LookRotation({1.0f, 0.0f, 0.0f}, Right) * Forward);
}

TEST(RotationsTest, FromToRotationAndRotateTowards) {
    ExpectNear(Right, FromToRotation(Forward, Right) * Forward);
    // Opposite directions have no unique turning axis, so only where Forward ends up is checked.
    ExpectNear(-Forward, FromToRotation(Forward, -Forward) * Forward);
    EXPECT_NEAR(0.0f, Angle(Identity, FromToRotation(Vector3(0.0f), Right)), 1e-6f);

    const Quaternion target = Euler({0.0f, 90.0f, 0.0f});
    EXPECT_NEAR(30.0f, Angle(Identity, RotateTowards(Identity, target, 30.0f)), 1e-3f);
    // The target is 90 degrees away; a step of 120 must stop there.
    EXPECT_NEAR(0.0f, Angle(target, RotateTowards(Identity, target, 120.0f)), 1e-3f);
}

}  // namespace
}  // namespace Engine::Math
