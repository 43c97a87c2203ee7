/*
 * Checks how PhysicsWorld pairs overlapping colliders and reports triggers, and how it moves rigid
 * bodies. The tests place trigger areas and players in a scene, run frames, and read what a
 * logging component on each object received. Begin and stay events come out of the physics steps
 * inside a frame, whereas switching a collider or its object off sends the end event within that
 * very call. Frames last 1/60 s and steps 0.02 s, so the two counts differ, and expectations about
 * stays are given in steps.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Platform/Log.h"

namespace Engine::Physics {
namespace {

using Core::Object;
using Math::Vector3;

// Records what one object hears through its trigger hooks. Stays are only counted and left out of
// the journal, so the journal shows the order of entries and exits without depending on how many
// steps ran.
struct TriggerLog : Core::Component {
    int enters = 0, stays = 0, exits = 0;
    std::vector<std::string> journal;
    void OnTriggerBegin(Collider& other) override {
        ++enters;
        journal.push_back("enter " + other.GetObject().Name());
    }
    void OnTriggerInside(Collider& /*other*/) override { ++stays; }
    void OnTriggerEnd(Collider& other) override {
        ++exits;
        journal.push_back("exit " + other.GetObject().Name());
    }
};

// Sets up a runtime with a physics world and an empty scene. The references are taken from
// runtime, so it has to be declared before them.
class PhysicsWorldTest : public ::testing::Test {
protected:
    Core::Runtime runtime;
    PhysicsWorld& world = runtime.AddService(std::make_unique<PhysicsWorld>());
    Core::Scene& scene = runtime.ActiveScene();

    // Builds a trigger box without a rigid body, so it reports only when the other side brings
    // one.
    Object& MakeArea(const Vector3& position, const Vector3& size) {
        Object& area = scene.CreateObject("area");
        area.GetTransform().SetPosition(position);
        auto& box = area.AttachComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = true;
        area.AttachComponent<TriggerLog>();
        return area;
    }
    // Builds a solid sphere, by default with a kinematic body: enough to make trigger pairs count,
    // while gravity leaves it in place.
    Object& MakePlayer(const Vector3& position, bool withBody) {
        Object& player = scene.CreateObject("player");
        player.GetTransform().SetPosition(position);
        player.AttachComponent<SphereCollider>().radius = 0.5f;
        if (withBody) player.AttachComponent<Rigidbody>().isKinematic = true;
        player.AttachComponent<TriggerLog>();
        return player;
    }
    // Counts frames, not steps: 3 frames are 0.05 s and hold two steps. A single frame is shorter
    // than a step and may hold none, while two in a row, 0.033 s, contain at least one.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(1.0f / 60.0f);
    }
    static TriggerLog& Log(Object& object) { return *object.FindComponent<TriggerLog>(); }
};

TEST_F(PhysicsWorldTest, StayArrivesOncePerPhysicsStepOnBothSides) {
    Object& area = MakeArea(Vector3{0.0f}, Vector3{4.0f});
    Object& player = MakePlayer(Vector3{0.0f}, true);
    int steps = 0;
    for (int i = 0; i < 6; ++i) {
        runtime.Frame(1.0f / 60.0f);
        steps += runtime.PhysicsStepsLastFrame();
    }
    ASSERT_EQ(steps, 5);  // 6 frames of 1/60 s hold 5 steps of 0.02 s
    for (Object* side : {&area, &player}) {
        EXPECT_EQ(Log(*side).enters, 1);
        // Five stays in five steps: the step that reports the entry delivers a stay as well.
        EXPECT_EQ(Log(*side).stays, 5);
        EXPECT_EQ(Log(*side).exits, 0);
    }
    EXPECT_EQ(Log(area).journal, std::vector<std::string>{"enter player"});
    EXPECT_EQ(Log(player).journal, std::vector<std::string>{"enter area"});
}

TEST_F(PhysicsWorldTest, WalkingOutEndsThePairWithAnExit) {
    Object& area = MakeArea(Vector3{0.0f}, Vector3{2.0f});
    Object& player = MakePlayer(Vector3{0.0f}, true);
    Frames(3);
    // The box ends at x = 1 and the sphere has radius 0.5, so contact is lost at x = 1.5. The
    // positions 1.45 and 1.55 lie just on either side of it.
    player.GetTransform().SetPosition(Vector3{1.45f, 0.0f, 0.0f});  // still touching
    Frames(3);
    EXPECT_EQ(Log(area).exits, 0);
    player.GetTransform().SetPosition(Vector3{1.55f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(Log(area).exits, 1);
    EXPECT_EQ(Log(player).exits, 1);
    const int stays = Log(area).stays;
    Frames(6);
    EXPECT_EQ(Log(area).stays, stays);
    // The pair must be forgotten, not merely silent, or it would stay in the world's list.
    EXPECT_EQ(world.PairCount(), 0u);
}

TEST_F(PhysicsWorldTest, PairsWithoutARigidBodyReportNothing) {
    Object& area = MakeArea(Vector3{0.0f}, Vector3{4.0f});
    Object& player = MakePlayer(Vector3{0.0f}, false);
    // Another static trigger overlapping the area: trigger against trigger, still no body.
    MakeArea(Vector3{0.5f, 0.0f, 0.0f}, Vector3{1.0f});
    Frames(12);
    EXPECT_EQ(Log(area).enters + Log(area).stays + Log(area).exits, 0);
    EXPECT_EQ(Log(player).enters + Log(player).stays, 0);
    // A kinematic body added later makes the pair count from the next step.
    player.AttachComponent<Rigidbody>().isKinematic = true;
    Frames(2);
    EXPECT_EQ(Log(area).enters, 1);
    // The sphere covers x from -0.5 to 0.5, so it also overlaps the second area, which covers 0 to
    // 1.
    EXPECT_EQ(Log(player).enters, 2);  // both areas
}

TEST_F(PhysicsWorldTest, DeactivationEndsPairsAtOnceAndReactivationEntersAgain) {
    Object& area = MakeArea(Vector3{0.0f}, Vector3{4.0f});
    Object& player = MakePlayer(Vector3{0.0f}, true);
    Frames(3);
    player.SetActive(false);
    // No frame runs between the call and this check, so the exit has to be sent from inside
    // SetActive.
    EXPECT_EQ(Log(area).exits, 1);
    EXPECT_EQ(Log(area).journal.back(), "exit player");
    EXPECT_EQ(Log(player).exits, 0);  // its components are off with it
    const int stays = Log(area).stays;
    Frames(6);
    EXPECT_EQ(Log(area).stays, stays);
    player.SetActive(true);
    Frames(2);
    EXPECT_EQ(Log(area).enters, 2);
    // The log component survives being switched off and keeps its count, so the second entry
    // brings it to 2.
    EXPECT_EQ(Log(player).enters, 2);
}

TEST_F(PhysicsWorldTest, DisablingOnlyTheColliderTellsBothSides) {
    Object& area = MakeArea(Vector3{0.0f}, Vector3{4.0f});
    Object& player = MakePlayer(Vector3{0.0f}, true);
    Frames(3);
    // The player object stays active here, so its own log still hears the exit, unlike when the
    // whole object is switched off.
    player.FindComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(Log(area).exits, 1);
    EXPECT_EQ(Log(player).exits, 1);
}

TEST_F(PhysicsWorldTest, DestroyEndsPairsWithAnExitWhileTheColliderStillExists) {
    Object& area = MakeArea(Vector3{0.0f}, Vector3{4.0f});
    Object& player = MakePlayer(Vector3{0.0f}, true);
    Frames(3);
    scene.Destroy(player);
    // Destroy only marks the object. The exit goes out during the frame, while the name of the
    // other object can still be read for the journal.
    runtime.Frame(1.0f / 60.0f);  // destroyed at the end of this frame
    EXPECT_EQ(Log(area).exits, 1);
    EXPECT_EQ(Log(area).journal.back(), "exit player");
    Frames(3);
    EXPECT_EQ(Log(area).exits, 1);
    // Only the collider of the area is left in the world.
    EXPECT_EQ(world.ColliderCount(), 1u);
}

// A hook that hides the other object mid-delivery: one exit, no stay after it, no crash.
struct HideOnStay : Core::Component {
    // Not owned. While it is null, no object matches and the hook does nothing.
    Object* victim = nullptr;
    void OnTriggerInside(Collider& other) override {
        if (&other.GetObject() == victim) victim->SetActive(false);
    }
};

TEST_F(PhysicsWorldTest, HidingAnObjectInsideAHookEndsItsPairsOnce) {
    Object& area = MakeArea(Vector3{0.0f}, Vector3{4.0f});
    Object& first = MakePlayer(Vector3{0.0f}, true);
    Object& second = MakePlayer(Vector3{0.5f, 0.0f, 0.0f}, true);
    // Both players are created as "player"; the new name lets the journal tell them apart.
    second.SetName("second");
    area.AttachComponent<HideOnStay>().victim = &first;
    Frames(4);
    EXPECT_FALSE(first.ActiveInHierarchy());
    EXPECT_EQ(Log(area).exits, 1);
    // Pairs are delivered in the order their colliders joined the world.
    EXPECT_EQ(Log(area).journal,
              (std::vector<std::string>{"enter player", "exit player", "enter second"}));
    EXPECT_EQ(Log(second).enters, 1);
    // The area counted one stay with the first player before hiding it, plus every stay it shares
    // with the second. The second player knows only the latter, hence one fewer.
    EXPECT_EQ(Log(second).stays, Log(area).stays - 1);
}

TEST_F(PhysicsWorldTest, TriggerFollowsItsParentsMovesAndScale) {
    Object& parent = scene.CreateObject("parent");
    Object& area = MakeArea(Vector3{0.0f}, Vector3{1.0f});
    // Both transforms are still at the origin, so the area stays where it was when it gets its
    // parent.
    area.GetTransform().SetParent(&parent.GetTransform());
    Object& player = MakePlayer(Vector3{5.0f, 0.0f, 0.0f}, true);
    Frames(3);
    EXPECT_EQ(Log(player).enters, 0);
    // Only the parent is moved, never the area itself, so the collider has to follow the world
    // pose.
    parent.GetTransform().SetPosition(Vector3{3.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_EQ(Log(player).enters, 0);  // the box reaches x = 3.5, the sphere starts at 4.5
    parent.GetTransform().SetLocalScale(Vector3{4.0f});
    Frames(3);
    EXPECT_EQ(Log(player).enters, 1);  // now it reaches x = 5
}

TEST_F(PhysicsWorldTest, ColliderTurnedIntoATriggerStartsReporting) {
    Object& area = MakeArea(Vector3{0.0f}, Vector3{4.0f});
    area.FindComponent<BoxCollider>()->isTrigger = false;
    MakePlayer(Vector3{0.0f}, true);
    Frames(3);
    EXPECT_EQ(Log(area).enters, 0);  // solid against kinematic: nothing to report
    // The flag is changed on a live collider, without attaching it again; the next step has to
    // notice it.
    area.FindComponent<BoxCollider>()->isTrigger = true;
    Frames(2);
    EXPECT_EQ(Log(area).enters, 1);
}

TEST_F(PhysicsWorldTest, FallingBodyPassesThroughATriggerAndReportsIt) {
    Object& area = MakeArea(Vector3{0.0f}, Vector3{4.0f, 1.0f, 4.0f});
    Object& ball = scene.CreateObject("ball");
    ball.GetTransform().SetPosition(Vector3{0.0f, 2.0f, 0.0f});
    ball.AttachComponent<SphereCollider>().radius = 0.25f;
    ball.AttachComponent<Rigidbody>();
    // 1.5 s of free fall is about 11 units, well past the area. The ball touches it while its
    // centre is between y = 0.75 and -0.75, roughly 0.24 s or a dozen steps, so stays must arrive.
    Frames(90);
    EXPECT_LT(ball.GetTransform().Position().y, -2.0f);
    EXPECT_EQ(Log(area).enters, 1);
    EXPECT_EQ(Log(area).exits, 1);
    EXPECT_GT(Log(area).stays, 0);
}

TEST_F(PhysicsWorldTest, DynamicBodyFallsAndRestsOnTheFloor) {
    Object& floor = scene.CreateObject("floor");
    floor.AttachComponent<BoxCollider>().size = Vector3{10.0f, 1.0f, 10.0f};
    floor.GetTransform().SetPosition(Vector3{0.0f, -0.5f, 0.0f});
    Object& ball = scene.CreateObject("ball");
    ball.GetTransform().SetPosition(Vector3{0.0f, 5.0f, 0.0f});
    ball.AttachComponent<SphereCollider>().radius = 0.5f;
    auto& body = ball.AttachComponent<Rigidbody>();
    Frames(15);  // 0.2 s of free fall in 12 steps
    // 12 steps of 0.02 s make 0.24 s, so the speed is 9.81 * 0.24 = 2.35 downwards.
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.24f, 0.05f);
    EXPECT_LT(ball.GetTransform().Position().y, 5.0f - 0.2f);
    // The 4.5 units down to contact take just under a second; the rest of these 3 s lets the ball
    // settle. The floor's top is at y = 0, so the centre rests at the radius, 0.5.
    Frames(180);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.1f);
}

TEST_F(PhysicsWorldTest, BodyWithoutGravityKeepsItsVelocity) {
    Object& ball = scene.CreateObject("ball");
    ball.AttachComponent<SphereCollider>();
    auto& body = ball.AttachComponent<Rigidbody>();
    body.useGravity = false;
    body.SetVelocity(Vector3{2.0f, 0.0f, 0.0f});
    Frames(60);  // 50 steps, 1 s
    EXPECT_NEAR(ball.GetTransform().Position().x, 2.0f, 1e-3f);
    // After 50 steps this tolerance leaves no room for damping in a body with default settings.
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-4f);
}

// Kept outside the component because the counters are destroyed with their scene, and the total
// has to be read afterwards.
int exitsDuringUnload = 0;
struct ExitCounter : Core::Component {
    void OnTriggerEnd(Collider& /*other*/) override { ++exitsDuringUnload; }
};

TEST_F(PhysicsWorldTest, SceneReloadEndsPairsSilentlyAndStartsAfresh) {
    // The builder runs again at each opening of "Yard", so the reload produces new objects with
    // fresh logs.
    runtime.Scenes().RegisterBuilder("Yard", [](Core::Scene& yard) {
        Object& area = yard.CreateObject("area");
        auto& box = area.AttachComponent<BoxCollider>();
        box.size = Vector3{4.0f};
        box.isTrigger = true;
        area.AttachComponent<ExitCounter>();
        area.AttachComponent<TriggerLog>();
        Object& player = yard.CreateObject("player");
        player.AttachComponent<SphereCollider>();
        player.AttachComponent<Rigidbody>().isKinematic = true;
        player.AttachComponent<ExitCounter>();
    });
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    Frames(3);
    EXPECT_EQ(world.PairCount(), 1u);
    // Reset right before the reload, so that only exits sent while the old scene goes away are
    // counted.
    exitsDuringUnload = 0;
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    EXPECT_EQ(exitsDuringUnload, 0);  // the old scene's components are being torn down
    EXPECT_EQ(world.PairCount(), 0u);
    // Exactly the two colliders of the new scene: the old ones have left, and the new ones joined
    // without waiting for a frame.
    EXPECT_EQ(world.ColliderCount(), 2u);
    Frames(2);
    EXPECT_EQ(world.PairCount(), 1u);
    // Looked up through the runtime, since the fixture's scene reference was bound to the scene
    // that was active at the start.
    EXPECT_EQ(Log(*runtime.ActiveScene().Find("area")).enters, 1);
}

// Stands apart from the fixture, which would add a physics world.
TEST(PhysicsWithoutWorldTest, CollidersWarnOnceAndTheSceneRuns) {
    Platform::LogCapture capture;
    Core::Runtime runtime;
    Object& object = runtime.ActiveScene().CreateObject("crate");
    auto& box = object.AttachComponent<BoxCollider>();
    object.SetActive(false);
    // Switching the object on again gives the collider a second occasion to look for a world, and
    // the warning must still appear once.
    object.SetActive(true);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(capture.Count(Platform::LogLevel::Warning, "No physics world"), 1u);
    EXPECT_FALSE(box.IsInWorld());
}

}  // namespace
}  // namespace Engine::Physics
