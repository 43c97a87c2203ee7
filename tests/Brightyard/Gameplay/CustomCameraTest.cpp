/*
 * Checks how CustomCamera moves its pivot after the player or a shown target, and how the child
 * camera changes between the play view and the end view. Tests move a target or start a show, step
 * frames of a sixtieth of a second, then read the pivot's position, the current show target and
 * the player's control. A show switches that control off and gives it back when its time is over,
 * so most show tests count frames to either side of that moment. The fixture links the player
 * through a game manager that starts no level.
 */
#include "Brightyard/Gameplay/CustomCamera.h"

#include <vector>

#include <gtest/gtest.h>

#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/SceneDump.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/TempFolder.h"
#include "Engine/Rendering/Camera.h"

namespace {

using Brightyard::Gameplay::CustomCamera;
using Engine::Core::Object;
using Engine::Core::Transform;
using Engine::Math::Vector3;

constexpr float Step = 1.0f / 60.0f;

// Plays no level: the camera needs only its player.
class IdleGameManager : public Brightyard::Manager::GameManager {
public:
    void OnLateInitialize() override {}
};

// A player at the origin, a pivot with a child camera following it, two show targets.
class CustomCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Platform::DataFolder::SetOverride(_folder.Path());
        Engine::Core::Scene& scene = _runtime.ActiveScene();
        // The camera's fields are filled in while the batch is open, so its creation at the end of
        // SetUp already sees the main target and the play offsets.
        Engine::Core::Scene::Batch batch(scene);
        Object& playerObject = scene.CreateObject("Player");
        playerObject.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
        movement = &playerObject.AttachComponent<Brightyard::Gameplay::Controls::PlayerMovement>();
        player = &playerObject.AttachComponent<Brightyard::Gameplay::Player>();
        auto& manager = scene.CreateObject("GameManager").AttachComponent<IdleGameManager>();
        manager.player = player;
        Object& pivot = scene.CreateObject("Pivot");
        Object& cameraObject = scene.CreateObject("Camera", &pivot.GetTransform());
        lens = &cameraObject.AttachComponent<Engine::Rendering::Camera>();
        camera = &pivot.AttachComponent<CustomCamera>();
        camera->cameraPosition = {0.0f, 12.0f, -8.0f};
        camera->cameraRotation = {55.0f, 0.0f, 0.0f};
        camera->endCameraPosition = {0.0f, 5.0f, -10.0f};
        camera->endCameraRotation = {20.0f, 30.0f, 0.0f};
        camera->playerSmoothTime = 0.3f;
        camera->showSmoothTime = 0.6f;
        camera->mainTarget = &playerObject.GetTransform();
        first = &scene.CreateObject("First").GetTransform();
        first->SetPosition({-10.0f, 0.0f, 0.0f});
        second = &scene.CreateObject("Second").GetTransform();
        second->SetPosition({0.0f, 0.0f, 20.0f});
    }
    // Runs before the members are destroyed, so the override is gone before the temporary folder
    // it points to.
    void TearDown() override { Engine::Platform::DataFolder::SetOverride({}); }

    void Frames(const int count) {
        for (int i = 0; i < count; ++i)
            _runtime.Frame(Step);
    }
    Transform& Pivot() const { return camera->GetTransform(); }
    // Read from the player's movement and not from the camera, so it shows the effect a show
    // really has on the player.
    bool ControlOn() const { return movement->IsControlEnabled(); }

    Engine::Platform::TempFolder _folder;
    Engine::Core::Runtime _runtime;
    Brightyard::Gameplay::Controls::PlayerMovement* movement = nullptr;
    Brightyard::Gameplay::Player* player = nullptr;
    Engine::Rendering::Camera* lens = nullptr;
    CustomCamera* camera = nullptr;
    Transform* first = nullptr;
    Transform* second = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CustomCameraTest, CreationFindsTheCameraSnapsToTheTargetAndAppliesThePlayView) {
    EXPECT_EQ(CustomCamera::Instance(), camera);
    EXPECT_EQ(camera->camera.Get(), lens);
    // No frame has run yet and the pivot was given no position, so standing at the player's place
    // means it was put there on creation rather than eased towards it.
    ExpectNear(Pivot().Position(), {1.0f, 0.0f, 2.0f});
    EXPECT_FALSE(camera->IsEnd());
    ExpectNear(lens->GetTransform().LocalPosition(), camera->cameraPosition);
    const Engine::Math::Quaternion play = Engine::Math::Euler(camera->cameraRotation);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with one.
    EXPECT_NEAR(std::abs(glm::dot(lens->GetTransform().Rotation(), play)), 1.0f, 1e-5f);
}

TEST_F(CustomCameraTest, ApproachesAStillTargetWithoutOvershooting) {
    player->GetTransform().SetPosition({11.0f, 0.0f, 2.0f});  // 10 units away
    float last = Pivot().Position().x;
    // 240 frames are 4 s, more than thirteen times the 0.3 s smoothing time, which is ample for
    // settling. The two checks inside the loop catch a step backwards or past the target in any
    // single frame, which the final position alone would hide.
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        const float x = Pivot().Position().x;
        EXPECT_GE(x, last) << "frame " << i;
        EXPECT_LE(x, 11.0f) << "frame " << i;
        last = x;
    }
    EXPECT_NEAR(last, 11.0f, 0.01f);
    EXPECT_NEAR(Pivot().Position().z, 2.0f, 1e-4f);
}

TEST_F(CustomCameraTest, VelocityCarriesIntoTheNextTarget) {
    player->GetTransform().SetPosition({11.0f, 0.0f, 2.0f});
    // Stops a sixth of a second into the approach, while the pivot still has speed to carry over.
    Frames(10);
    const Vector3 velocity = camera->Velocity();
    EXPECT_GT(velocity.x, 0.0f);
    // The new target lies at x = -10, so a follow that dropped its velocity on the change would
    // move left in the very next frame.
    camera->mainTarget = first;  // behind the pivot now
    const float before = Pivot().Position().x;
    Frames(1);
    EXPECT_GT(Pivot().Position().x, before);  // still moving the old way at first
}

TEST_F(CustomCameraTest, ASecondShowReplacesTheFirstAndControlStaysOffThroughBoth) {
    camera->ShowTarget(*first, 2.0f);
    EXPECT_FALSE(ControlOn());
    EXPECT_EQ(camera->ShowTargetTransform(), first);
    const std::string dump = Engine::Data::SceneDump::ToJson(_runtime.ActiveScene());
    // The scene dump writes the private show target by its object's name, which makes a running
    // show visible in saved state.
    EXPECT_NE(dump.find("\"_showTarget\": \"First\""), std::string::npos) << dump;
    Frames(30);  // 0.5 s
    camera->ShowTarget(*second, 2.0f);
    EXPECT_EQ(camera->ShowTargetTransform(), second);
    // The first show would have ended 90 frames after the second began. Control still being off
    // after 119 shows that the replaced show's timer no longer acts.
    Frames(119);  // just short of the second show's 2 s
    EXPECT_FALSE(ControlOn());
    EXPECT_EQ(camera->ShowTargetTransform(), second);
    // 121 frames make about 2.02 s; the extra frame keeps rounding in the summed steps from
    // deciding the result.
    Frames(2);
    EXPECT_TRUE(ControlOn());
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);
}

TEST_F(CustomCameraTest, AShowFollowsItsTargetWithTheShowSmoothing) {
    camera->ShowTarget(*second, 5.0f);
    Frames(1);
    // One critically damped step from rest: exactly what the show smoothing time gives.
    Vector3 velocity{0.0f};
    // The pivot starts at rest on the player's position, hence the zero velocity. The shorter
    // player smoothing time of 0.3 s would carry it further in this one step, so the comparison
    // tells the two times apart.
    const Vector3 expected = Engine::Math::Scalar::DampTowards(
        {1.0f, 0.0f, 2.0f}, second->Position(), velocity, camera->showSmoothTime, Step);
    ExpectNear(Pivot().Position(), expected);
}

TEST_F(CustomCameraTest, EmptyShowListTurnsControlBackOnAtOnce) {
    // Switched off by hand first; otherwise control would be on anyway and the check below would
    // prove nothing.
    movement->SetIsControlEnabled(false);
    camera->ShowTargets(1.0f, {});
    EXPECT_TRUE(ControlOn());
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);
}

TEST_F(CustomCameraTest, ShowListVisitsEachTargetInTurn) {
    Transform* const targets[] = {first, second};
    camera->ShowTargets(0.5f, targets);
    EXPECT_EQ(camera->ShowTargetTransform(), first);
    // 31 frames are about 0.52 s, just past one target's 0.5 s share, so each block of 31 moves
    // the list on by exactly one entry.
    Frames(31);
    EXPECT_EQ(camera->ShowTargetTransform(), second);
    EXPECT_FALSE(ControlOn());
    Frames(31);
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);
    EXPECT_TRUE(ControlOn());
}

TEST_F(CustomCameraTest, ADestroyedShowTargetFallsBackToThePlayerWhileControlStaysOff) {
    camera->ShowTarget(*first, 1.0f);
    Frames(5);
    _runtime.ActiveScene().Destroy(first->GetObject());
    Frames(1);
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);
    EXPECT_FALSE(ControlOn());
    // With the 6 frames before, this makes 66, or 1.1 s. The show's time runs on without its
    // target, and control returns when the original second is over, not when the target is
    // destroyed.
    Frames(60);
    EXPECT_TRUE(ControlOn());
}

TEST_F(CustomCameraTest, EndViewAndBackRestoreThePlayOffsetsExactly) {
    camera->SetIsEnd(true);
    EXPECT_TRUE(camera->IsEnd());
    // Compared exactly and with no frame in between: the view is assigned at once, not blended.
    EXPECT_EQ(lens->GetTransform().LocalPosition(), camera->endCameraPosition);
    camera->SetIsEnd(false);
    EXPECT_EQ(lens->GetTransform().LocalPosition(), camera->cameraPosition);
    const Engine::Math::Quaternion play = Engine::Math::Euler(camera->cameraRotation);
    EXPECT_NEAR(std::abs(glm::dot(lens->GetTransform().Rotation(), play)), 1.0f, 1e-6f);
}

TEST_F(CustomCameraTest, WithoutTargetsThePivotStays) {
    camera->mainTarget = nullptr;
    // Away from the player and both show targets, so a pull towards any of them would show as
    // movement.
    Pivot().SetPosition({3.0f, 4.0f, 5.0f});
    Frames(10);
    ExpectNear(Pivot().Position(), {3.0f, 4.0f, 5.0f});
}

}  // namespace
