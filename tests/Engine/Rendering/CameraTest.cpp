/*
 * Checks the camera's conventions and its choice of main camera. Projection tests place a camera
 * in a 540 by 960 screen, map world points to pixels with the distance along the view as z, and
 * map them back. The screen size lives in the global Input state, so the fixture sets it anew
 * before each test.
 */
#include "Engine/Rendering/Camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Rotations.h"

using Engine::Math::Vector3;
using Engine::Rendering::Camera;

namespace {

class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Input::Input::Reset();
        Engine::Input::Input::SetScreenSize(540, 960);
        auto& object = runtime.ActiveScene().CreateObject("Camera");
        camera = &object.AttachComponent<Camera>();
    }
    Engine::Core::Runtime runtime;
    Camera* camera = nullptr;
};

// The default tolerance suits pixels and world units alike; every axis is checked, so a failure
// names the one that is off.
void ExpectNear(const Vector3& a, const Vector3& b, const float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraTest, LooksAlongPlusZWithPlusXOnTheRightAndYUp) {
    // The middle of the screen is 270, 480, and z keeps the distance of 10.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {270, 480, 10});
    const Vector3 right = camera->WorldToScreenPoint({1, 0, 10});
    const Vector3 up = camera->WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, 270.0f);
    EXPECT_NEAR(right.y, 480.0f, 1e-3f);
    EXPECT_GT(up.y, 480.0f);
    // 60 degrees vertical: the top edge at distance 10 is 10 tan 30 above the axis.
    const float top = 10.0f * std::tan(glm::radians(30.0f));
    // 10 tan 30 is about 5.77, which lands on the upper edge: screen y grows upwards from 0 to
    // 960.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, top, 10}).y, 960.0f, 1e-2f);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind
}

TEST_F(CameraTest, TurnedToLookAlongPlusXPutsMinusZOnTheRight) {
    camera->GetTransform().SetPosition({1, 2, 3});
    camera->GetTransform().SetEulerAngles({0, 90, 0});
    // From x = 1 to x = 11 is 10 straight ahead, so the point lands in the middle at depth 10.
    ExpectNear(camera->WorldToScreenPoint({11, 2, 3}), {270, 480, 10});
    EXPECT_GT(camera->WorldToScreenPoint({11, 2, 0}).x, 270.0f);
}

TEST_F(CameraTest, ScreenPointsAndRaysInvertTheProjection) {
    camera->GetTransform().SetPosition({0, 10, -10});
    camera->GetTransform().SetEulerAngles({45, 20, 0});
    const Vector3 world{1.5f, 0.25f, 3.0f};
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // The z from the projection is needed here: without a depth, a pixel stands for a whole line
    // of points.
    ExpectNear(camera->ScreenToWorldPoint(screen), world);
    const auto ray = camera->ScreenPointToRay({screen.x, screen.y});
    // Measured from the ray's own origin, which is not the camera's position.
    const Vector3 toWorld = glm::normalize(world - ray.origin);
    ExpectNear(ray.direction, toWorld);
    const auto centre = camera->ScreenPointToRay({270, 480});
    ExpectNear(centre.direction, camera->GetTransform().Forward());
    // The ray starts 0.3 in front of the camera, measured along the view.
    EXPECT_NEAR(glm::dot(centre.origin - Vector3(0, 10, -10), centre.direction), 0.3f, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndSkipsInactiveOnes) {
    // A lone camera serves as the main one even without the tag.
    EXPECT_EQ(Camera::Main(), camera);
    auto& tagged = runtime.ActiveScene().CreateObject("Tagged");
    tagged.SetTag("MainCamera");
    auto& main = tagged.AttachComponent<Camera>();
    camera->GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &main);
    tagged.SetActive(false);
    // Both objects are inactive now, so there is no main camera and callers must expect null.
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
