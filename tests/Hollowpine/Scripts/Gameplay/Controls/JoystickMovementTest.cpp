/*
 * Tests a floating joystick that turns a pointer drag into velocity on a rigidbody or a navigation
 * agent. The fixture builds a hidden knob and ring under a canvas, and Make adds a character with
 * one of the two movers and a hook-counting controller. Tests then press, drag and release frame
 * by frame, reading the mover's velocity, the joystick's visibility and position, and the hook
 * counts. Make has to run before any test touches the character, body, agent or joystick pointers,
 * which start out null.
 */
#include "Hollowpine/Scripts/Gameplay/Controls/JoystickMovement.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Math/ExpectNear.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Log.h"
#include "Engine/UI/RectLayout.h"
#include "Hollowpine/Scripts/Gameplay/Controls/ControlsFixture.h"

namespace Hollowpine::Scripts::Gameplay::Controls {
namespace {

using Definitions::JoystickMovementType;
using Engine::Math::ExpectNear;
using Engine::Math::Vector2;
using Engine::Math::Vector3;

using Joystick = Testing::Counted<JoystickMovement>;

class JoystickMovementTest : public Testing::ControlsFixture {
protected:
    static constexpr float kSpeed = 3.0f;

    void SetUp() override {
        ControlsFixture::SetUp();
        Engine::Core::Object& canvas = scene.CreateObject("Canvas");
        knob = &scene.CreateObject("Knob", &canvas.GetTransform());
        ring = &scene.CreateObject("Ring", &canvas.GetTransform());
        // The ring's size sets how far the knob may travel: half of 200 is 100 pixels at a canvas
        // scale of 1.
        ring->AttachComponent<Engine::UI::RectLayout>().sizeDelta = {200, 200};
        // Both parts start hidden, so a test that finds them active knows that a press showed
        // them.
        knob->SetActive(false);
        ring->SetActive(false);
    }
    // A character of the given plane; with useNavMesh it walks by an agent of speed 4.
    Joystick& Make(const JoystickMovementType type, const bool useNavMesh = false) {
        character = &scene.CreateObject("Character");
        // The batch stays open until Make returns, so the mover is attached and the controller's
        // fields are assigned inside it. Keep the assignments in this scope, since the controller
        // checks type and useNavMesh as it starts up.
        Engine::Core::Scene::Batch batch(scene);
        if (useNavMesh) {
            agent = &character->AttachComponent<Engine::Navigation::NavigationAgent>();
            agent->speed = 4.0f;
        } else {
            // Gravity is off so that the velocity read back comes from steering alone; a falling
            // body would spoil the expected zero on y.
            body = &character->AttachComponent<Engine::Physics::Rigidbody>();
            body->useGravity = false;
        }
        joystick = &character->AttachComponent<Joystick>();
        joystick->joystickCircle = &knob->GetTransform();
        joystick->joystickOuterCircle = &ring->GetTransform();
        joystick->type = type;
        joystick->useNavMesh = useNavMesh;
        joystick->speed = kSpeed;
        return *joystick;
    }
    Vector3 KnobPosition() const { return knob->GetTransform().Position(); }

    Engine::Core::Object* knob = nullptr;
    Engine::Core::Object* ring = nullptr;
    Engine::Core::Object* character = nullptr;
    Engine::Physics::Rigidbody* body = nullptr;
    Engine::Navigation::NavigationAgent* agent = nullptr;
    Joystick* joystick = nullptr;
};

TEST_F(JoystickMovementTest, EachPlaneTurnsScreenRightAndUpIntoItsOwnAxes) {
    struct Case {
        JoystickMovementType type;
        Vector2 drag;
        Vector3 velocity;
    };
    const Case cases[] = {
        {JoystickMovementType::XZ, {50, 0}, {kSpeed, 0, 0}},
        {JoystickMovementType::XZ, {0, 50}, {0, 0, kSpeed}},
        {JoystickMovementType::XY, {50, 0}, {kSpeed, 0, 0}},
        {JoystickMovementType::XY, {0, 50}, {0, kSpeed, 0}},
        {JoystickMovementType::YZ, {50, 0}, {0, 0, kSpeed}},
        {JoystickMovementType::YZ, {0, 50}, {0, kSpeed, 0}},
        {JoystickMovementType::YZ, {0, -50}, {0, -kSpeed, 0}},
        // Under a pixel the drag is a fraction of full speed.
        {JoystickMovementType::XZ, {0.5f, 0}, {0.5f * kSpeed, 0, 0}},
    };
    // The drag's length is capped at one before it is scaled by speed. A 50-pixel drag therefore
    // gives the full 3, and a half-pixel drag gives 0.5 * 3 = 1.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.type) << " drag " << c.drag.x << ", " << c.drag.y);
        Make(c.type);
        Press({300, 300});
        MoveTo(Vector2{300, 300} + c.drag);
        Steps(1);
        ExpectNear(c.velocity, body->Velocity());
        const Vector3 before = character->GetTransform().Position();
        Steps(10);
        // Ten fixed steps of 0.02 s make 0.2 s, so full speed covers 3 * 0.2 = 0.6. This shows
        // that the velocity holds while the finger rests, not just on the frame that moved it.
        ExpectNear(c.velocity * 0.2f, character->GetTransform().Position() - before, 1e-3f);
        Release();
        ExpectNear({0, 0, 0}, body->Velocity());
        // The knob and ring are shared by the cases, so the old controller has to go before the
        // next Make adds another that reads the same pointer. The body and joystick pointers are
        // stale from here until Make sets them again.
        scene.Destroy(*character);
    }
}

TEST_F(JoystickMovementTest, OnTheNavigationMeshTheAgentWalksAtItsOwnSpeed) {
    Make(JoystickMovementType::XZ, true);
    Press({100, 100});
    MoveTo({100, 40});
    Steps(1);
    // The drag points 60 pixels down, which is -z on this plane. The size is the agent's own speed
    // of 4, not the controller's kSpeed of 3.
    ExpectNear({0, 0, -4}, agent->Velocity());
    Release();
    ExpectNear({0, 0, 0}, agent->Velocity());
}

TEST_F(JoystickMovementTest, TheJoystickShowsWhereThePressIsAndItsKnobFollowsWithinHalfTheRing) {
    Make(JoystickMovementType::XZ);
    Press({100, 200});
    EXPECT_TRUE(knob->ActiveSelf());
    EXPECT_TRUE(ring->ActiveSelf());
    ExpectNear({100, 200, 0}, ring->GetTransform().Position());
    ExpectNear({100, 200, 0}, KnobPosition());
    MoveTo({160, 200});
    Steps(1);
    ExpectNear({160, 200, 0}, KnobPosition());
    MoveTo({100, -200});
    Steps(1);
    ExpectNear({100, 100, 0}, KnobPosition());  // 400 pixels down: 100 on the knob

    Release();
    EXPECT_FALSE(knob->ActiveSelf());
    EXPECT_FALSE(ring->ActiveSelf());
    // The next press starts from no offset, not from where this drag ended.
    Press({400, 400});
    Steps(1);
    // The finger is down but has no offset yet. A drag vector left over from the previous press
    // would show up here as a velocity.
    ExpectNear({0, 0, 0}, body->Velocity());
    ExpectNear({400, 400, 0}, KnobPosition());
    Release();

    // A canvas drawn at half scale draws the ring 100 pixels wide: the knob keeps inside it.
    ring->GetTransform().Parent()->SetLocalScale({0.5f, 0.5f, 1.0f});
    Press({100, 100});
    MoveTo({400, 100});
    Steps(1);
    // Half of 200 * 0.5 is 50, so a 300-pixel pull leaves the knob at 100 + 50 = 150. The limit
    // follows the drawn size of the ring, not its sizeDelta alone.
    ExpectNear({150, 100, 0}, KnobPosition());
}

TEST_F(JoystickMovementTest, TheFirstStepOfTheFirstDragIsTheFirstMoveAndReleaseStops) {
    Make(JoystickMovementType::XZ);
    Press({100, 100});
    EXPECT_EQ(joystick->moves, 0);  // the press itself moves nothing
    EXPECT_FALSE(joystick->FirstTouch());
    MoveTo({150, 100});
    EXPECT_EQ(joystick->firstMoves, 1);
    EXPECT_EQ(joystick->moves, 1);
    Steps(4);
    // The frame of the pointer move counted one and the four still frames one each, so OnMove runs
    // per frame of a drag rather than per pointer event.
    EXPECT_EQ(joystick->moves, 5);
    Release();
    EXPECT_EQ(joystick->stops, 1);
    Press({100, 100});
    MoveTo({150, 100});
    Release();
    // OnFirstMove belongs to the controller's lifetime, not to a drag: the second drag leaves it
    // at one, while OnStop has run once for each release.
    EXPECT_EQ(joystick->firstMoves, 1);
    EXPECT_EQ(joystick->stops, 2);
}

TEST_F(JoystickMovementTest, SwitchingControlOffMidDragStopsTheCharacterUntilTheNextPress) {
    Make(JoystickMovementType::XZ);
    Press({100, 100});
    MoveTo({200, 100});
    Steps(1);
    ASSERT_GT(body->Velocity().x, 0.0f);

    joystick->SetIsControlEnabled(false);
    // The body is stopped inside the setter, before another frame runs. Otherwise it would coast
    // on, since nothing steers it once control is off.
    ExpectNear({0, 0, 0}, body->Velocity());
    EXPECT_EQ(joystick->stops, 1);
    EXPECT_FALSE(knob->ActiveSelf());
    EXPECT_FALSE(ring->ActiveSelf());
    const Vector3 stopped = character->GetTransform().Position();
    MoveTo({300, 100});
    Steps(5);
    ExpectNear(stopped, character->GetTransform().Position());

    // Control back with the finger still down: it is not a drag until it is pressed again.
    joystick->SetIsControlEnabled(true);
    MoveTo({300, 200});
    Steps(5);
    ExpectNear(stopped, character->GetTransform().Position());
    Release();
    // The drag already ended when control was switched off, so the later release of the same
    // finger must not report a second stop.
    EXPECT_EQ(joystick->stops, 1);
    Press({100, 100});
    MoveTo({100, 150});
    Steps(1);
    ExpectNear({0, 0, kSpeed}, body->Velocity());
}

TEST_F(JoystickMovementTest, WithoutControlAPressShowsNothingAndSteersNothing) {
    Make(JoystickMovementType::XZ);
    joystick->SetIsControlEnabled(false);
    Press({100, 100});
    MoveTo({200, 100});
    Steps(3);
    EXPECT_FALSE(knob->ActiveSelf());
    ExpectNear({0, 0, 0}, body->Velocity());
    EXPECT_EQ(joystick->moves, 0);
    // No drag ever began, so there is nothing to stop, either at the switch or during the press.
    EXPECT_EQ(joystick->stops, 0);
}

TEST_F(JoystickMovementTest, ADisabledControllerHidesItsJoystickAndDoesNotResumeTheDrag) {
    Make(JoystickMovementType::XZ);
    Press({100, 100});
    MoveTo({200, 100});
    Steps(1);
    // The count is kept so that the end of the test can show that no move was made after the
    // controller came back.
    const int moves = joystick->moves;
    joystick->SetEnabled(false);
    EXPECT_FALSE(knob->ActiveSelf());
    EXPECT_FALSE(ring->ActiveSelf());
    ExpectNear({kSpeed, 0, 0}, body->Velocity());  // its velocity is left alone
    // The release happens while the component is disabled, so the controller cannot rely on seeing
    // it and has to forget the drag when it is disabled.
    Release();                                     // unseen
    joystick->SetEnabled(true);
    // The velocity left over from before is cleared by hand, so that any velocity found after the
    // three steps could only come from a resumed drag.
    body->SetVelocity(Vector3{0.0f});
    Steps(3);
    ExpectNear({0, 0, 0}, body->Velocity());
    EXPECT_EQ(joystick->moves, moves);
}

TEST_F(JoystickMovementTest, ATypeOutsideTheThreePlanesFailsOnTheFirstMove) {
    Make(static_cast<JoystickMovementType>(3));
    // Make accepts the bad value, and the failure comes when Move has to pick the axes. It is
    // thrown before OnMove runs, so the count below stays at zero.
    EXPECT_THROW(joystick->Move(Vector2{1, 0}), std::out_of_range);
    EXPECT_EQ(joystick->moves, 0);
}

TEST_F(JoystickMovementTest, APlaneThatNeedsABodyOnAnAgentIsReportedAndMovesNothing) {
    // The capture has to exist before Make, because the error is logged while the character is
    // being set up, not on the first drag.
    Engine::Platform::LogCapture log;
    Make(JoystickMovementType::YZ, true);
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error,
                             "JoystickMovement Character: only the XZ plane steers an agent"));
    Press({100, 100});
    MoveTo({200, 200});
    Steps(1);
    // The drag is long enough for full speed, so a zero velocity means that the unsupported plane
    // was refused, not that the input was too small.
    ExpectNear({0, 0, 0}, agent->Velocity());
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::Controls
