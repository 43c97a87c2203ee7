/*
 * Drives a PlayerMovement through simulated pointer input and checks the joystick's placement, the
 * agent's velocity, the character's facing and the animator's speed. The fixture puts a hidden
 * knob and ring on a canvas and gives one character the agent, the animator and the movement.
 * Press, Drag and Release each open an input frame, post a pointer event and then run the runtime,
 * so the component meets the event on its next update. Input is static state that outlives a test,
 * so it is reset both before and after each one. Only the last test builds a navigation mesh; the
 * others read the velocity straight from the agent.
 */
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/UI/RectLayout.h"

namespace Brightyard::Gameplay::Controls {
namespace {

using Engine::Input::Input;
using Engine::Math::Vector2;
using Engine::Math::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, const float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PlayerMovementTest : public ::testing::Test {
protected:
    static constexpr float kSpeed = 4.0f;

    void SetUp() override {
        Input::Reset();
        Engine::Core::Object& canvas = scene.CreateObject("Canvas");
        knob = &scene.CreateObject("Knob", &canvas.GetTransform());
        ring = &scene.CreateObject("Ring", &canvas.GetTransform());
        // Half of these 200 units, 100, is how far the knob may travel from the press point; the
        // knob tests depend on it.
        ring->AttachComponent<Engine::UI::RectLayout>().sizeDelta = {200, 200};
        knob->SetActive(false);
        ring->SetActive(false);

        character = &scene.CreateObject("Player");
        // Components are created when the batch closes at the end of SetUp, so the agent's speed
        // and both joystick transforms are already set when the movement starts.
        Engine::Core::Scene::Batch batch(scene);
        agent = &character->AttachComponent<Engine::Navigation::NavigationAgent>();
        agent->speed = kSpeed;
        animator = &character->AttachComponent<Engine::Animation::Animator>();
        movement = &character->AttachComponent<PlayerMovement>();
        movement->joystickCircle = &knob->GetTransform();
        movement->joystickOuterCircle = &ring->GetTransform();
    }
    void TearDown() override { Input::Reset(); }

    // One frame of one physics step, with the pointer events given before it.
    void Step() { runtime.Frame(Engine::Core::Time::FixedDeltaTime()); }
    void Press(const Vector2& at) {
        Input::BeginFrame();
        Input::MouseButton(0, true, at);
        Step();
    }
    // The move is posted once; the remaining steps hold the pointer still with the button down,
    // each in its own input frame. Since a step lasts 0.02 s, 50 steps keep the character walking
    // for one second.
    void Drag(const Vector2& to, const int steps = 2) {
        Input::BeginFrame();
        Input::MouseMove(to);
        Step();
        for (int i = 1; i < steps; ++i) {
            Input::BeginFrame();
            Step();
        }
    }
    void Release() {
        Input::BeginFrame();
        // Lets go at the pointer's current position, so the release itself adds no drag.
        Input::MouseButton(0, false, Input::MousePosition());
        Step();
    }
    Vector3 KnobPosition() const { return knob->GetTransform().Position(); }

    Engine::Core::Runtime runtime;
    // Initialised from runtime, so it must stay declared after it.
    Engine::Core::Scene& scene = runtime.ActiveScene();
    Engine::Core::Object* knob = nullptr;
    Engine::Core::Object* ring = nullptr;
    Engine::Core::Object* character = nullptr;
    Engine::Navigation::NavigationAgent* agent = nullptr;
    Engine::Animation::Animator* animator = nullptr;
    PlayerMovement* movement = nullptr;
};

TEST_F(PlayerMovementTest, ShortDragsWalkSlowerAndLongerOnesAtFullSpeed) {
    struct Case {
        Vector2 drag;
        Vector3 velocity;
    };
    // The expected velocity is the drag in pixels, cut to a length of one, times kSpeed. Half a
    // pixel gives 0.5 * 4 = 2, while 2 and 300 pixels both give 4. The diagonal (-30, -30) is
    // about 42 pixels long and is cut to (-0.707, -0.707), so its speed is also 4 and not more.
    const Case cases[] = {
        {{0.5f, 0}, {kSpeed * 0.5f, 0, 0}},  // half a pixel: half the speed
        {{2, 0}, {kSpeed, 0, 0}},
        {{300, 0}, {kSpeed, 0, 0}},
        {{0, 50}, {0, 0, kSpeed}},  // screen up is world +z
        {{-30, -30}, {-kSpeed * 0.70710678f, 0, -kSpeed * 0.70710678f}},
    };
    // The cases share one fixture, so each must end with a release for the next press to start a
    // new drag at (300, 400).
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
        Press({300, 400});
        Drag(Vector2{300, 400} + c.drag);
        ExpectNear(agent->Velocity(), c.velocity);
        EXPECT_TRUE(movement->IsMoving());
        Release();
        EXPECT_FALSE(movement->IsMoving());
    }
}

TEST_F(PlayerMovementTest, TheKnobFollowsTheDragWithinHalfTheRingsWidth) {
    Press({100, 200});
    EXPECT_TRUE(knob->ActiveSelf());
    EXPECT_TRUE(ring->ActiveSelf());
    ExpectNear(ring->GetTransform().Position(), {100, 200, 0});
    ExpectNear(KnobPosition(), {100, 200, 0});

    Drag({160, 200});
    ExpectNear(KnobPosition(), {160, 200, 0});
    Drag({400, 200});
    ExpectNear(KnobPosition(), {200, 200, 0});  // 300 pixels right: 100 on the knob
    // The pointer is now 400 pixels below the press point; the knob stops 100 below it, at 200 -
    // 100 = 100.
    Drag({100, -200});
    ExpectNear(KnobPosition(), {100, 100, 0});

    Release();
    EXPECT_FALSE(knob->ActiveSelf());
    EXPECT_FALSE(ring->ActiveSelf());
    // The joystick has no fixed place: a new press brings both ring and knob to the pointer, with
    // nothing left of the earlier drag.
    Press({50, 60});
    ExpectNear(ring->GetTransform().Position(), {50, 60, 0});
    ExpectNear(KnobPosition(), {50, 60, 0});
}

// The pointer counts pixels; the ring's width is canvas units that the canvas scales to the
// window. At half scale a 200-unit ring is drawn 100 pixels wide.
TEST_F(PlayerMovementTest, TheKnobTravelsHalfTheRingsDrawnWidthOnAScaledCanvas) {
    // The ring's parent is the canvas. The drawn half width becomes 200 * 0.5 / 2 = 50 pixels, so
    // a drag of 300 pixels stops the knob at 100 + 50 = 150.
    ring->GetTransform().Parent()->SetLocalScale({0.5f, 0.5f, 1.0f});
    Press({100, 200});
    Drag({400, 200});
    ExpectNear(KnobPosition(), {150, 200, 0});
    ExpectNear(agent->Velocity(), {kSpeed, 0, 0});  // the walking speed does not change
}

TEST_F(PlayerMovementTest, WithoutControlTheJoystickShowsButNothingSteers) {
    movement->SetIsControlEnabled(false);
    Press({100, 100});
    Drag({200, 100});
    EXPECT_TRUE(knob->ActiveSelf());
    ExpectNear(KnobPosition(), {100, 100, 0});
    ExpectNear(agent->Velocity(), {0, 0, 0});
    // IsMoving follows the held pointer, not the character: it is true here although the agent's
    // velocity is zero.
    EXPECT_TRUE(movement->IsMoving());
}

TEST_F(PlayerMovementTest, APressStartsFromZeroOffsetNotTheLastDrag) {
    Press({100, 100});
    Drag({200, 100});
    Release();
    // Clears what the first drag may have left on the agent, so any velocity seen below can only
    // come from the second press.
    agent->SetVelocity({0, 0, 0});
    Press({500, 500});
    Input::BeginFrame();
    Step();  // held without moving
    ExpectNear(agent->Velocity(), {0, 0, 0});
}

TEST_F(PlayerMovementTest, ALookTargetStopsTheAgentsTurningAndTheCharacterFacesIt) {
    Engine::Core::Object& car = scene.CreateObject("Car");
    car.GetTransform().SetPosition({0, 0, 10});
    movement->SetLookTarget(&car.GetTransform());
    // With a look target the movement turns the character itself, so the agent's own turning is
    // set to zero to keep the two from competing.
    EXPECT_EQ(agent->angularSpeed, 0.0f);

    Press({100, 100});
    Drag({100, 150}, 200);
    EXPECT_NEAR(character->GetTransform().EulerAngles().y, 45.0f, 0.5f);

    // Two things can hold the agent's turning at zero: a look target and the rotation switch. Each
    // is released in turn here, and the unlimited rate must come back both times.
    movement->SetLookTarget(nullptr);
    EXPECT_EQ(agent->angularSpeed, PlayerMovement::kUnlimitedTurn);
    movement->SetIsRotationEnable(false);
    EXPECT_EQ(agent->angularSpeed, 0.0f);
    movement->SetIsRotationEnable(true);
    EXPECT_EQ(agent->angularSpeed, PlayerMovement::kUnlimitedTurn);
}

TEST_F(PlayerMovementTest, ADestroyedLookTargetCountsAsNone) {
    Engine::Core::Object& car = scene.CreateObject("Car");
    car.GetTransform().SetPosition({0, 0, 10});
    movement->SetLookTarget(&car.GetTransform());
    scene.Destroy(car);
    Press({100, 100});
    Drag({100, 150}, 10);
    // Nobody called SetLookTarget(nullptr); the getter itself must report null once the target's
    // object is destroyed, rather than hand out a dangling transform.
    EXPECT_EQ(movement->LookTarget(), nullptr);
    EXPECT_NEAR(character->GetTransform().EulerAngles().y, 0.0f, 1e-3f);
}

// On a real navigation mesh: the drag walks the character, the release lets it brake to a stop.
TEST_F(PlayerMovementTest, WalksOnTheNavigationMeshAndStopsAfterRelease) {
    auto& navigation = runtime.AddService(std::make_unique<Engine::Navigation::NavigationWorld>());
    Engine::Core::Object& floor = scene.CreateObject("Floor");
    // The floor is 1 unit thick, so its centre at -0.5 puts the top at y = 0, where the character
    // stands.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AttachComponent<Engine::Navigation::NavigationFloor>().size = {20, 1, 20};
    // Build reads the floor from the scene, so the floor must exist before this call.
    ASSERT_TRUE(navigation.Build(scene));
    agent->SetEnabled(false);  // joins the world that was added after it
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->IsOnNavMesh());

    Press({100, 100});
    Drag({200, 100}, 50);  // 1 s
    // One second at 4 units per second covers about 4 units; the tolerance leaves room for getting
    // up to speed.
    EXPECT_NEAR(character->GetTransform().Position().x, kSpeed, 0.25f);
    EXPECT_NEAR(character->GetTransform().Position().z, 0.0f, 0.05f);
    EXPECT_NEAR(animator->GetFloat("Speed"), kSpeed, 0.05f);
    EXPECT_FALSE(movement->IsNavMeshStopped());

    Release();
    // Gives the agent 100 steps, or 2 s, to brake, since it does not halt in the frame of the
    // release.
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_TRUE(movement->IsNavMeshStopped());
    EXPECT_LT(animator->GetFloat("Speed"), 0.1f);
}

}  // namespace
}  // namespace Brightyard::Gameplay::Controls
