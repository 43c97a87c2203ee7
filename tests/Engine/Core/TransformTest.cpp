/*
 * Checks how a transform's local values and its parent combine into a world pose, and how
 * reparenting, looking at a point and destruction affect it. The fixture makes a parent object and
 * a child under it. Tests set local values with easy numbers, then compare world positions and
 * axes within a small tolerance, as rotations are not exact in floating point.
 */
#include "Engine/Core/Transform.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Math/Rotations.h"

namespace Engine::Core {
namespace {

using Math::Vector3;

// Compares each axis by itself with an absolute tolerance, so a failure shows which axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.ActiveScene();
    // The members depend on one another in this order: runtime, its scene, the parent, then the
    // child created under it.
    Transform& parent = scene.CreateObject("parent").GetTransform();
    Transform& child = scene.CreateObject("child", &parent).GetTransform();
};

TEST_F(TransformTest, WorldPoseComposesParentTranslationRotationAndScale) {
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});
    // Yaw 90 turns +Z to +X; scale 2 doubles the offset.
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), {1, 0, 0});
    ExpectNear(child.Right(), {0, 0, -1});
    ExpectNear(child.LossyScale(), {2, 2, 2});
    // The way back: the offset from the parent is (0, 4, 0), which the yaw leaves alone and the
    // scale of 2 halves to (0, 2, 0).
    child.SetPosition({10, 4, 0});
    ExpectNear(child.LocalPosition(), {0, 2, 0});
}

TEST_F(TransformTest, ReparentKeepsOrResetsWorldPose) {
    parent.SetLocalPosition({5, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    Transform& other = scene.CreateObject("other").GetTransform();
    other.SetLocalPosition({0, 0, 3});

    // With true the world pose stays and the local one is recomputed, so the parent's offset and
    // yaw do not show.
    other.SetParent(&parent, true);
    ExpectNear(other.Position(), {0, 0, 3});
    ExpectNear(other.Forward(), {0, 0, 1});

    // Detaching with the world pose kept makes the local position (0, 0, 3) again. Attaching with
    // false then keeps those local numbers: the yaw turns them to (3, 0, 0) and the parent adds 5,
    // giving 8.
    other.SetParent(nullptr, true);
    other.SetParent(&parent, false);
    ExpectNear(other.LocalPosition(), {0, 0, 3});
    ExpectNear(other.Position(), {8, 0, 0});
    EXPECT_EQ(parent.ChildCount(), 2u);
    EXPECT_EQ(parent.Find("other"), &other);
}

TEST_F(TransformTest, PointsAndDirectionsRoundTrip) {
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({30, 45, 10});
    parent.SetLocalScale({1, 2, 3});
    // Not of unit length, so the direction round trip would fail if directions were normalised on
    // the way.
    const Vector3 p{0.5f, -1.0f, 2.0f};
    ExpectNear(parent.InverseTransformPoint(parent.TransformPoint(p)), p);
    ExpectNear(parent.InverseTransformDirection(parent.TransformDirection(p)), p);
    ExpectNear(parent.InverseTransformVector(parent.TransformVector(p)), p);
    // Directions ignore scale, vectors keep it.
    EXPECT_NEAR(glm::length(parent.TransformDirection({0, 0, 1})), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(parent.TransformVector({0, 0, 1})), 3.0f, 1e-5f);
    // The matrix must agree with TransformPoint; w = 1 makes it apply the translation too.
    const auto m = parent.LocalToWorldMatrix();
    ExpectNear(Vector3(m * Math::Vector4(p, 1.0f)), parent.TransformPoint(p));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTargetWithRightOnTheRight) {
    // Detached so that the local and world axes are the same.
    child.SetParent(nullptr);
    child.SetPosition({0, 0, 0});
    child.LookAt({0, 0, 10});
    ExpectNear(child.Forward(), {0, 0, 1});
    ExpectNear(child.Right(), {1, 0, 0});  // left-handed: looking along +Z, +X is right
    child.LookAt({-5, 0, 0});
    ExpectNear(child.Forward(), {-1, 0, 0});
    ExpectNear(child.Up(), {0, 1, 0});
}

TEST_F(TransformTest, ActiveInHierarchyFollowsReparenting) {
    Object& hiddenParent = scene.CreateObject("hidden");
    hiddenParent.SetActive(false);
    child.SetParent(&hiddenParent.GetTransform());
    EXPECT_FALSE(child.GetObject().ActiveInHierarchy());
    // Only the inherited state changes; the child's own switch stays on, which is why moving it
    // back is enough to make it active again.
    EXPECT_TRUE(child.GetObject().ActiveSelf());
    child.SetParent(&parent);
    EXPECT_TRUE(child.GetObject().ActiveInHierarchy());
}

TEST_F(TransformTest, CannotParentToOwnDescendant) {
    // Refused, with both links left as they were: a loop of parents would leave no root for a walk
    // up the hierarchy to end at.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(TransformTest, RefToTransformReadsNullOnceItsObjectIsDestroyed) {
    const Ref<Transform> held(&child);
    EXPECT_EQ(held.Get(), &child);
    // Destruction waits for the end of the frame, so the reference turns null only after the frame
    // below.
    scene.Destroy(child.GetObject());
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(held.Get(), nullptr);
}

}  // namespace
}  // namespace Engine::Core
