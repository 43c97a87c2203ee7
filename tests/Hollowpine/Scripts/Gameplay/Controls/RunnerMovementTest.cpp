/*
 * Tests a runner that follows a path at a set speed while horizontal drags push it sideways and
 * tilt its root. The fixture lays a straight road, places the runner at z = 2 and wires the path,
 * body and root together. Frames with running on exercise path following, while the steering tests
 * leave running off so that the body's velocity shows the sideways push alone. Input arrives as
 * touches, as mouse drags or through direct calls to Move.
 */
#include "Hollowpine/Scripts/Gameplay/Controls/RunnerMovement.h"

#include <gtest/gtest.h>

#include "Engine/Math/ExpectNear.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Paths/PathSpline.h"
#include "Engine/Physics/Rigidbody.h"
#include "Hollowpine/Scripts/Gameplay/Controls/ControlsFixture.h"

namespace Hollowpine::Scripts::Gameplay::Controls {
namespace {

using Definitions::RunnerMovementType;
using Engine::Input::TouchPhase;
using Engine::Math::ExpectNear;
using Engine::Math::Vector2;
using Engine::Math::Vector3;

// Brings the controller's tracking and tilt state into the public section, so that tests can read
// it and preset the tilt angle.
class Runner : public Testing::Counted<RunnerMovement> {
public:
    using RunnerMovement::fakeRotateAngle;
    using RunnerMovement::horizontalDistance;
    using RunnerMovement::pathPoint;
    using RunnerMovement::pathTime;
};

class RunnerMovementTest : public Testing::ControlsFixture {
protected:
    static constexpr float kSpeed = 5.0f;

    // A straight road along +z, 40 long, and a runner on it at z = 2 with a tilting root.
    void SetUp() override {
        ControlsFixture::SetUp();
        Engine::Core::Scene::Batch batch(scene);
        spline = &scene.CreateObject("Road").AttachComponent<Engine::Paths::PathSpline>();
        spline->points = {{0, 0, 0}, {0, 0, 40}};
        spline->space = Engine::Paths::PathSpace::XZ;
        character = &scene.CreateObject("Runner");
        character->GetTransform().SetPosition({0, 0, 2});
        root = &scene.CreateObject("Root", &character->GetTransform());
        // The root rests at a yaw of 10 rather than 0, so the tests can tell a tilt added to the
        // resting rotation from one that replaces it.
        root->GetTransform().SetLocalEulerAngles({0, 10, 0});
        body = &character->AttachComponent<Engine::Physics::Rigidbody>();
        body->useGravity = false;
        runner = &character->AttachComponent<Runner>();
        runner->pathSpline = spline;
        runner->speed = kSpeed;
        runner->movementLimitDistance = 2.0f;
        runner->type = RunnerMovementType::Rotate;
        runner->_rootTransform = &root->GetTransform();
    }
    void Touch(const TouchPhase phase, const Vector2& at) {
        Input::BeginFrame();
        Input::TouchEvent(0, phase, at);
        Step();
    }
    float RootYaw() const { return root->GetTransform().LocalEulerAngles().y; }

    Engine::Paths::PathSpline* spline = nullptr;
    Engine::Core::Object* character = nullptr;
    Engine::Core::Object* root = nullptr;
    Engine::Physics::Rigidbody* body = nullptr;
    Runner* runner = nullptr;
};

TEST_F(RunnerMovementTest, WhileRunningItStandsUprightAlongThePathAtItsSpeed) {
    Steps(2);
    ExpectNear({0, 0, 0}, body->Velocity());  // not running yet, but tracking the path
    // The place on the path is a fraction of its length: z = 2 on a road of 40 gives 0.05. It is
    // updated even while the runner stands still.
    EXPECT_NEAR(runner->pathTime, 2.0f / 40.0f, 1e-5f);
    ExpectNear({0, 0, 2}, runner->pathPoint);

    EXPECT_EQ(runner->Speed(), kSpeed);
    runner->SetIsRunning(true);
    Steps(1);
    ExpectNear({0, 0, kSpeed}, body->Velocity());
    ExpectNear({0, 0, 1}, character->GetTransform().Forward());
    ExpectNear({0, 1, 0}, character->GetTransform().Up());
    Steps(10);
    // One step and then ten more make eleven, each covering 0.02 * 5 = 0.1, so the runner ends at
    // 2 + 1.1 = 3.1.
    EXPECT_NEAR(character->GetTransform().Position().z, 2.0f + 11 * 0.02f * kSpeed, 1e-3f);

    body->SetVelocity({0, -1, 0});
    Steps(1);
    EXPECT_EQ(body->Velocity().y, -1.0f);  // the vertical velocity is the body's own
}

TEST_F(RunnerMovementTest, ItKeepsToACurvingPath) {
    spline->points = {{0, 0, 0}, {10, 0, 12}, {0, 0, 24}, {-10, 0, 36}};
    // The points were replaced after the fixture set up the spline, so the path is rebuilt before
    // the runner follows it and before the reference below is taken.
    spline->UpdatePath();
    character->GetTransform().SetPosition({0, 0, 0});
    runner->SetIsRunning(true);
    const Engine::Paths::VertexPath& path = spline->Path();
    float worst = 0.0f;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        const Vector3 position = character->GetTransform().Position();
        // Keeps the largest gap seen between the runner and the nearest point of the path, so one
        // bad corner fails the test even if the runner finds its way back.
        worst = std::max(
            worst,
            glm::length(path.GetPointAtTime(path.GetClosestTimeOnPath(position)) - position));
    }
    EXPECT_LT(worst, 0.3f);
    // A runner that never left the start would also have a tiny gap, so real progress along the
    // path is required as well.
    EXPECT_GT(runner->pathTime, 0.7f);
}

TEST_F(RunnerMovementTest, ClearingIsRunningStopsTheBodyAtOnce) {
    runner->SetIsRunning(true);
    Steps(3);
    ASSERT_GT(body->Velocity().z, 0.0f);
    runner->SetIsRunning(false);
    // Checked before any further step: the setter itself has to clear the velocity.
    ExpectNear({0, 0, 0}, body->Velocity());
    const Vector3 stopped = character->GetTransform().Position();
    Steps(3);
    ExpectNear(stopped, character->GetTransform().Position());
}

TEST_F(RunnerMovementTest, SteeringStopsAtTheLimitOnEachSideAndIgnoresAFingerJump) {
    struct Case {
        float x;  // the runner's place; the path is at 0 and its right is +x
        float diffX;
        bool applied;
    };
    const Case cases[] = {
        {-2.5f, -0.5f, false},  // too far left already
        {-2.5f, 0.5f, true},    // back towards the path
        {2.5f, 0.5f, false},    // too far right already
        {2.5f, -0.5f, true},    // back towards the path
        {0.0f, 0.5f, true},     // on the path, either way
        {0.0f, -0.5f, true},    //
        {-1.9f, -0.5f, true},   // inside the limit
        {0.0f, 1.4f, false},    // 70 touch pixels in one frame: a finger jump
        {0.0f, -1.3f, false},   //
        {0.0f, 1.25f, true},    // the largest steer
    };
    // Past the limit of 2, a steer is accepted only if it leads back to the path. At x = -2.5, a
    // drag of -0.5 is refused, while 0.5 gives a push of 0.25. A drag of 1.3 or more in size is
    // refused even on the path, while 1.25 passes.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << " drag " << c.diffX);
        character->GetTransform().SetPosition({c.x, 0, 10});
        // Clears the push left by the previous case, which would otherwise be read as the result
        // of a refused steer.
        body->SetVelocity(Vector3{0.0f});
        Steps(1);  // finds its place by the path
        // The preset of 10 is neither outcome, so the check below shows that a refused steer
        // resets the angle to zero instead of leaving it alone.
        runner->fakeRotateAngle = 10.0f;
        runner->Move(c.diffX);
        // The distance has the opposite sign to the runner's offset: a runner at x = -2.5, left of
        // the path, reads +2.5.
        EXPECT_NEAR(runner->horizontalDistance, -c.x, 1e-4f);
        const float push = c.applied ? 0.5f * c.diffX : 0.0f;
        ExpectNear({push, 0, 0}, body->Velocity());
        EXPECT_EQ(runner->fakeRotateAngle, c.applied ? (c.diffX > 0 ? 45.0f : -45.0f) : 0.0f);
    }
}

TEST_F(RunnerMovementTest, TouchDragsSteerByTheirPixelsAndMouseDragsByTheAxis) {
    Touch(TouchPhase::Began, {200, 200});
    EXPECT_TRUE(runner->IsTouching());
    Touch(TouchPhase::Moved, {225, 200});  // 25 pixels: 0.5
    ExpectNear({0.25f, 0, 0}, body->Velocity());
    Touch(TouchPhase::Moved, {295, 200});  // a 70-pixel jump
    // 70 pixels at 50 to the unit are 1.4, which is refused. The earlier push stays on the body
    // and OnMove is not called, so the count remains one.
    ExpectNear({0.25f, 0, 0}, body->Velocity());
    EXPECT_EQ(runner->moves, 1);
    Touch(TouchPhase::Ended, {295, 200});
    EXPECT_FALSE(runner->IsTouching());

    body->SetVelocity(Vector3{0.0f});
    Press({200, 200});
    MoveTo({196, 200});  // 4 pixels left: -0.4 on the mouse axis
    // The mouse axis gives 0.1 per pixel against 0.02 for touch, so 4 pixels left become -0.4 and
    // a push of half that.
    ExpectNear({-0.2f, 0, 0}, body->Velocity());
}

TEST_F(RunnerMovementTest, TheRootTiltsTowardsTheSteeringSideAndBackOnRelease) {
    Steps(1);
    ExpectNear({0, 10, 0}, runner->RootMainRotation());
    Press({200, 200});
    MoveTo({201, 200});
    Steps(40);  // held still: the tilt stays
    // One pixel is enough for the full 45 degrees, since only the direction of the steer matters:
    // 10 + 45 = 55. The root turns towards it over several frames, hence the 40 steps and the wide
    // tolerance.
    EXPECT_NEAR(RootYaw(), 55.0f, 0.5f);
    Release();
    // The target angle drops to zero on the release frame, but the root needs further steps to
    // swing back to its resting 10.
    EXPECT_EQ(runner->fakeRotateAngle, 0.0f);
    Steps(40);
    EXPECT_NEAR(RootYaw(), 10.0f, 0.5f);

    runner->type = RunnerMovementType::Normal;
    Press({200, 200});
    MoveTo({201, 200});
    Steps(10);
    // With the Normal type the same drag sets no tilt angle, so the root stays at its resting yaw.
    EXPECT_EQ(runner->fakeRotateAngle, 0.0f);
    EXPECT_NEAR(RootYaw(), 10.0f, 0.5f);
}

TEST_F(RunnerMovementTest, WithoutControlDragsAreIgnoredAndTheTiltRests) {
    Press({200, 200});
    MoveTo({201, 200});
    ASSERT_EQ(runner->fakeRotateAngle, 45.0f);
    runner->SetIsControlEnabled(false);
    EXPECT_FALSE(runner->IsTouching());
    // Cleared by hand so that the next pointer move, made without control, is the only thing that
    // could push the body.
    body->SetVelocity(Vector3{0.0f});
    MoveTo({205, 200});
    ExpectNear({0, 0, 0}, body->Velocity());
    EXPECT_EQ(runner->fakeRotateAngle, 0.0f);
    // Back on with the finger still down: no steering until a new press.
    runner->SetIsControlEnabled(true);
    MoveTo({209, 200});
    ExpectNear({0, 0, 0}, body->Velocity());
}

TEST_F(RunnerMovementTest, WithoutAPathItOnlyTiltsAndSteersSideways) {
    // The path is removed before the first frame, so no place on it is ever found and pathTime and
    // pathPoint stay at zero.
    runner->pathSpline = nullptr;
    runner->SetIsRunning(true);
    Press({200, 200});
    MoveTo({204, 200});
    ExpectNear({0.2f, 0, 0}, body->Velocity());
    EXPECT_EQ(runner->pathTime, 0.0f);
    ExpectNear({0, 0, 0}, runner->pathPoint);
    // Running is on, yet z has not changed: the forward speed comes from following the path, and
    // without one only the sideways push is left.
    EXPECT_NEAR(character->GetTransform().Position().z, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::Controls
