/*
 * Checks that SpriteBillboard turns its object towards the main camera in each tested frame
 * without rolling it, and leaves the rotation alone when the scene has no camera.
 */
#include "Brightyard/Utils/SpriteBillboard.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"

namespace Brightyard::Utils {
namespace {

using Engine::Math::Vector3;

TEST(SpriteBillboardTest, FacesTheMainCameraAfterTheFramesMotionWithWorldUpAsUp) {
    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    Engine::Core::Object& camera = scene.CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.AttachComponent<Engine::Rendering::Camera>();
    camera.GetTransform().SetPosition({0.0f, 5.0f, -10.0f});
    Engine::Core::Object& sign = scene.CreateObject("Sign");
    sign.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    sign.AttachComponent<SpriteBillboard>();

    for (const Vector3& cameraAt : {Vector3(0, 5, -10), Vector3(8, 1, 2)}) {
        // Moving the camera again before the second frame shows that the sign keeps following it
        // and does not just turn once at the start.
        camera.GetTransform().SetPosition(cameraAt);
        runtime.Frame(1.0f / 60.0f);
        const Engine::Core::Transform& t = sign.GetTransform();
        const Vector3 towards = glm::normalize(cameraAt - t.Position());
        // Both vectors have unit length, so 1 means the same direction; a sign turned away would
        // give -1.
        EXPECT_NEAR(glm::dot(t.Forward(), towards), 1.0f, 1e-5f);
        EXPECT_NEAR(t.Right().y, 0.0f, 1e-5f);  // no roll: the picture stays upright
        // A level right axis would also fit an upside-down sign, which this rules out.
        EXPECT_GT(t.Up().y, 0.0f);
    }
}

TEST(SpriteBillboardTest, WithoutACameraTheObjectIsLeftAsItIs) {
    Engine::Core::Runtime runtime;
    Engine::Core::Object& sign = runtime.ActiveScene().CreateObject("Sign");
    sign.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    sign.AttachComponent<SpriteBillboard>();
    const Engine::Math::Quaternion before = sign.GetTransform().Rotation();
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(sign.GetTransform().Rotation(), before);
}

}  // namespace
}  // namespace Brightyard::Utils
