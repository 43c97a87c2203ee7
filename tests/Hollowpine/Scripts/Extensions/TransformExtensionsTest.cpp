/*
 * Applies position, rotation and scale records to a transform, at once or part way, and checks the
 * resulting pose. IsLocal chooses between the local and the world pose for position and rotation,
 * while scale is written locally in both cases. The scene puts the object and the offset under a
 * parent that is moved and turned, so mixing up the two spaces gives visibly wrong numbers. An
 * optional offset transform adds its position in the same space as the data.
 */
#include "Hollowpine/Scripts/Extensions/TransformExtensions.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotations.h"

namespace Hollowpine::Scripts::Extensions {
namespace {

using Engine::Math::Vector3;
using Models::TransformData;

void ExpectNear(const Vector3& expected, const Vector3& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

// Yaw of a rotation that only turns about Y.
float Yaw(const Engine::Math::Quaternion& rotation) {
    return Engine::Math::EulerAngles(rotation).y;
}

class TransformExtensionsTest : public ::testing::Test {
protected:
    // The object starts with a pose that none of the applied records contains, so a value that was
    // never written shows up. The offset gets a turn of 45 and a scale of 7 for the same reason:
    // either leaking into the result would break the checks.
    TransformExtensionsTest() {
        parent.SetPosition({10.0f, 0.0f, 0.0f});
        parent.SetEulerAngles({0.0f, 90.0f, 0.0f});
        object.SetParent(&parent, false);
        object.SetLocalPosition({1.0f, 2.0f, 3.0f});
        object.SetLocalEulerAngles({30.0f, 0.0f, 0.0f});
        object.SetLocalScale({3.0f, 3.0f, 3.0f});
        offset.SetParent(&parent, false);
        offset.SetLocalPosition({0.0f, 5.0f, 0.0f});
        offset.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        offset.SetLocalScale({7.0f, 7.0f, 7.0f});
    }

    // The runtime must stay declared first: the references below are initialised from it in
    // declaration order and point into its scene.
    Engine::Core::Runtime runtime;
    Engine::Core::Transform& parent = runtime.ActiveScene().CreateObject("Parent").GetTransform();
    Engine::Core::Transform& object = runtime.ActiveScene().CreateObject("Object").GetTransform();
    Engine::Core::Transform& offset = runtime.ActiveScene().CreateObject("Offset").GetTransform();
};

TEST_F(TransformExtensionsTest, TheShortConstructorsFillInNoTurnAndUnitScale) {
    const TransformData positionOnly({1, 2, 3}, true);
    const TransformData turned({1, 2, 3}, {0, 90, 0}, false);
    const TransformData full({1, 2, 3}, {0, 90, 0}, {2, 2, 2}, true);
    EXPECT_TRUE(positionOnly.IsLocal);
    EXPECT_EQ(positionOnly.Rotation, Vector3(0));
    EXPECT_EQ(positionOnly.Scale, Vector3(1));
    EXPECT_FALSE(turned.IsLocal);
    EXPECT_EQ(turned.Rotation, Vector3(0, 90, 0));
    EXPECT_EQ(turned.Scale, Vector3(1));
    EXPECT_EQ(full.Scale, Vector3(2));

    TransformExtensions::ApplyTransformData(object, positionOnly);
    ExpectNear({1, 2, 3}, object.LocalPosition());
    // Measured as the angle between rotations, since two quaternions of opposite sign stand for
    // the same turn and would not compare equal.
    EXPECT_NEAR(Engine::Math::Angle(object.LocalRotation(), Engine::Math::Identity), 0.0f, 1e-3f);
    EXPECT_EQ(object.LocalScale(), Vector3(1));
}

TEST_F(TransformExtensionsTest, LocalDataSetsTheLocalPoseAndWorldDataTheWorldPose) {
    TransformExtensions::ApplyTransformData(object, TransformData({1, 0, 0}, {0, 30, 0}, true));
    ExpectNear({1, 0, 0}, object.LocalPosition());
    EXPECT_NEAR(Yaw(object.LocalRotation()), 30.0f, 1e-3f);

    TransformExtensions::ApplyTransformData(object,
                                            TransformData({1, 0, 0}, {0, 30, 0}, {2, 2, 2}, false));
    // The parent sits at x = 10 with a turn of 90, so writing the local pose by mistake would not
    // give a world position of (1, 0, 0).
    ExpectNear({1, 0, 0}, object.Position());
    EXPECT_NEAR(Yaw(object.Rotation()), 30.0f, 1e-3f);
    EXPECT_EQ(object.LocalScale(), Vector3(2));  // scale stays local
}

TEST_F(TransformExtensionsTest, AnOffsetShiftsThePositionOnly) {
    TransformExtensions::ApplyTransformData(object, TransformData({1, 0, 0}, {0, 30, 0}, true),
                                            &offset);
    ExpectNear({1, 5, 0}, object.LocalPosition());  // the offset's local position
    EXPECT_NEAR(Yaw(object.LocalRotation()), 30.0f, 1e-3f);
    EXPECT_EQ(object.LocalScale(), Vector3(1));

    TransformExtensions::ApplyTransformData(object, TransformData({1, 0, 0}, {0, 30, 0}, false),
                                            &offset);
    // The offset's world position is (10, 5, 0), its parent's place plus 5 up, so the object lands
    // at (11, 5, 0).
    ExpectNear(Vector3(1, 0, 0) + offset.Position(), object.Position());  // its world position
    EXPECT_NEAR(Yaw(object.Rotation()), 30.0f, 1e-3f);
}

TEST_F(TransformExtensionsTest, LerpGoesPartWayAndClampsItsFactor) {
    struct Case {
        float lerp;
        float x, yaw, scale;
    };
    // The end pose is x = 2, yaw 90, scale 3, and the start is x = 0, yaw 0, scale 1. A factor of
    // 0.5 gives 1, 45 and 2; 1.5 acts as 1 and -1 acts as 0.
    const Case cases[] = {{0.5f, 1.0f, 45.0f, 2.0f},
                          {1.5f, 2.0f, 90.0f, 3.0f},
                          {0.0f, 0.0f, 0.0f, 1.0f},
                          {-1.0f, 0.0f, 0.0f, 1.0f}};
    for (const bool local : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (local ? "local " : "world ") << c.lerp);
            // The interpolation starts from the object's current pose, so every case first resets
            // it in the space under test. The short constructor also brings back no turn and unit
            // scale.
            TransformExtensions::ApplyTransformData(object, TransformData({0, 0, 0}, local));
            TransformExtensions::ApplyTransformDataLerp(
                object, TransformData({2, 0, 0}, {0, 90, 0}, {3, 3, 3}, local), c.lerp);
            ExpectNear({c.x, 0, 0}, local ? object.LocalPosition() : object.Position());
            EXPECT_NEAR(Yaw(local ? object.LocalRotation() : object.Rotation()), c.yaw, 1e-2f);
            ExpectNear(Vector3(c.scale), object.LocalScale());
        }
    }

    TransformExtensions::ApplyTransformData(object, TransformData({0, 0, 0}, true));
    TransformExtensions::ApplyTransformDataLerp(object, TransformData({2, 0, 0}, true), 0.5f,
                                                &offset);
    // The offset belongs to the end point: half of (2, 0, 0) + (0, 5, 0) is (1, 2.5, 0). Adding it
    // after the interpolation would give a height of 5.
    ExpectNear({1, 2.5f, 0}, object.LocalPosition());
}

}  // namespace
}  // namespace Hollowpine::Scripts::Extensions
