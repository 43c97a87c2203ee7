/*
 * Drives walking agents over a built 10 x 10 yard frame by frame and checks where they end up, how
 * fast they go and which way they face. An agent gets its motion in one of two ways: a Steering
 * component on the same object imposes a velocity through SetVelocity, or SetDestination gives it
 * a path to follow. Most tests build the mesh first, then create agents, run a number of 1/60 s
 * frames and compare against distances worked out from speed and time. Speeds, accelerations and
 * frame counts therefore belong together: changing one means recomputing the expected values.
 */
#include "Engine/Navigation/NavigationAgent.h"

#include <gtest/gtest.h>

#include <chrono>

#include "Engine/Math/Rotations.h"
#include "NavigationFixture.h"

namespace Engine::Navigation {
namespace {

using Math::Vector3;

// Imposes a velocity every frame, as a joystick would.
struct Steering : Core::Component {
    // Zero means hands off: SetVelocity is then not called at all, which leaves the agent to brake
    // or to follow its path.
    Vector3 velocity{0.0f};
    // Selects which of the two callbacks pushes, so that a velocity is imposed from one place and
    // not from both.
    bool inPhysicsSteps = false;
    void OnFrame() override {
        if (!inPhysicsSteps && velocity != Vector3{0.0f})
            GetObject().FindComponent<NavigationAgent>()->SetVelocity(velocity);
    }
    void OnPhysicsStep() override {
        if (inPhysicsSteps && velocity != Vector3{0.0f})
            GetObject().FindComponent<NavigationAgent>()->SetVelocity(velocity);
    }
};

class NavigationAgentTest : public NavigationFixture, public ::testing::Test {
protected:
    // The position is set before the agent is attached, because attaching is what places it on the
    // mesh: tests ask IsOnNavMesh or read the height right afterwards, with no frame between. With
    // speed 2 and acceleration 6 an agent needs 1/3 s, or 20 frames, to reach full speed or to
    // brake from it.
    NavigationAgent& MakeAgent(const Vector3& position) {
        Core::Object& object = scene.CreateObject("walker");
        object.GetTransform().SetPosition(position);
        auto& agent = object.AttachComponent<NavigationAgent>();
        agent.speed = 2.0f;
        agent.acceleration = 6.0f;
        agent.radius = 0.4f;
        object.AttachComponent<Steering>();
        return agent;
    }
    // Dereferences without a check, so it is only for agents from MakeAgent, which attaches the
    // Steering.
    static Steering& SteeringOf(NavigationAgent& agent) {
        return *agent.GetObject().FindComponent<Steering>();
    }
};

TEST_F(NavigationAgentTest, ImposedVelocityMovesBySpeedTimesTimeThenStopsAtTheEdge) {
    ASSERT_TRUE(navigation.Build(scene));
    for (bool inPhysicsSteps : {false, true}) {
        NavigationAgent& agent = MakeAgent(Vector3{-2.0f, 0.0f, 0.0f});
        ASSERT_TRUE(agent.IsOnNavMesh());
        SteeringOf(agent).velocity = Vector3{2.0f, 0.0f, 0.0f};
        SteeringOf(agent).inPhysicsSteps = inPhysicsSteps;
        Frames(1);  // the first frame holds no physics step
        const float x0 = agent.GetTransform().Position().x;
        // 60 frames are one second, so 2 units at speed 2. The tight tolerance also shows that an
        // imposed velocity applies at once: ramping up at acceleration 6 would leave the agent
        // about 0.3 units short.
        Frames(60);
        EXPECT_NEAR(agent.GetTransform().Position().x - x0, 2.0f, 0.02f) << inPhysicsSteps;
        EXPECT_NEAR(agent.GetTransform().Position().z, 0.0f, 1e-3f);
        Frames(180);  // would be 6 units further: it stops at the rim instead
        // The mesh ends an agent's radius inside the floor, whose edge is at x = 5.
        const float rim = 5.0f - navigation.Settings().agentRadius;
        EXPECT_NEAR(agent.GetTransform().Position().x, rim, 0.2f);
        EXPECT_LE(agent.GetTransform().Position().x, 5.0f);
        // Sliding along the edge: the sideways part of a slanted push still moves it.
        SteeringOf(agent).velocity = Vector3{2.0f, 0.0f, 2.0f};
        // Half a second at 2 units/s along z gives 1 unit, while the x part of the push is held at
        // the rim.
        Frames(30);
        EXPECT_NEAR(agent.GetTransform().Position().z, 1.0f, 0.1f);
        EXPECT_LE(agent.GetTransform().Position().x, 5.0f);
        // The scene outlives the pass, so the agent is hidden before the second one starts from
        // the same spot.
        agent.GetObject().SetActive(false);
    }
}

TEST_F(NavigationAgentTest, WithoutVelocityOrDestinationItBrakesByItsAcceleration) {
    ASSERT_TRUE(navigation.Build(scene));
    NavigationAgent& agent = MakeAgent(Vector3{-3.0f, 0.0f, 0.0f});
    SteeringOf(agent).velocity = Vector3{2.0f, 0.0f, 0.0f};
    Frames(10);
    SteeringOf(agent).velocity = Vector3{0.0f};
    // One frame of braking takes off 6 / 60 = 0.1, leaving 1.9; the ten after it bring the speed
    // to 0.9.
    Frames(1);
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f - 6.0f / 60.0f, 1e-3f);
    Frames(10);
    EXPECT_NEAR(glm::length(agent.Velocity()), 2.0f - 11.0f * 6.0f / 60.0f, 1e-3f);
    // The remaining 0.9 is gone after 9 frames. The others check that braking ends at exactly zero
    // and does not turn into backward motion.
    Frames(20);
    EXPECT_EQ(glm::length(agent.Velocity()), 0.0f);
    const Vector3 rest = agent.GetTransform().Position();
    Frames(10);
    EXPECT_EQ(agent.GetTransform().Position(), rest);
}

TEST_F(NavigationAgentTest, DestinationAroundAnObstacleIsReachedAndTheAgentStops) {
    // A wall across the yard's middle, open only at the far end (z > 3).
    AddObstacle(Vector3{0.0f, 0.5f, -1.0f}, Vector3{1.0f, 1.0f, 8.0f});
    ASSERT_TRUE(navigation.Build(scene));
    NavigationAgent& agent = MakeAgent(Vector3{-3.0f, 0.0f, 0.0f});
    agent.speed = 3.0f;
    agent.acceleration = 8.0f;
    const Vector3 goal{3.0f, 0.0f, 0.0f};
    ASSERT_TRUE(agent.SetDestination(goal));
    EXPECT_TRUE(agent.HasPath());
    float longest = 0.0f;
    int frames = 0;
    // The walk takes a little over 3 s at speed 3; the cap of 600 frames, 10 s, ends the loop if
    // the agent never arrives, and the HasPath check after it then fails.
    for (; frames < 600 && agent.HasPath(); ++frames) {
        Frames(1);
        const Vector3 p = agent.GetTransform().Position();
        ASSERT_FALSE(std::abs(p.x) < 0.5f && p.z < 3.0f) << "walked through the wall at " << p.z;
        longest = std::max(longest, glm::length(agent.Velocity()));
        // Round the wall's end: about 9.8 units in all.
        if (frames == 5) {
            // The goal is only 6 units away in a straight line, so a value above 8.5 shows that
            // the distance is measured along the path. Six frames at speed 3 can have used up at
            // most 0.3.
            EXPECT_GT(agent.RemainingDistance(), 8.5f);
        }
    }
    EXPECT_FALSE(agent.HasPath());
    const Vector3 end = agent.GetTransform().Position();
    EXPECT_LT(glm::length(Math::Vector2(end.x - goal.x, end.z - goal.z)), 0.1f);
    EXPECT_NEAR(end.y, 0.0f, 0.15f);
    // Full speed was reached on the way and not exceeded, corners included.
    EXPECT_NEAR(longest, 3.0f, 0.1f);
    Frames(5);
    EXPECT_LT(glm::length(agent.Velocity()), 0.1f);  // reads as stopped
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

// A machine appears where an agent stands: the agent is put beside it at once, and pushing
// into it (as a joystick would) or walking to its middle never takes the agent inside.
TEST_F(NavigationAgentTest, AnObstacleThatAppearsUnderAnAgentPutsItBesideAndKeepsItOut) {
    Core::Object& machine = AddObstacle(Vector3{0.0f, 0.5f, 0.0f}, Vector3{2.0f, 1.0f, 2.0f});
    // Hidden before the build, so the ground under the machine is open when the two agents are
    // placed.
    machine.SetActive(false);
    ASSERT_TRUE(navigation.Build(scene));
    NavigationAgent& standing = MakeAgent(Vector3{0.3f, 0.0f, 0.2f});
    NavigationAgent& walker = MakeAgent(Vector3{-3.0f, 0.0f, -3.0f});
    Frames(2);
    machine.SetActive(true);
    Frames(2);
    // The machine reaches 1 unit from the origin on each side; the agents' radius is added and 0.1
    // allowed as tolerance.
    const float clear = 1.0f + navigation.Settings().agentRadius - 0.1f;
    // The larger of |x| and |z| measures distance from a square centred on the origin, so this
    // holds only while the machine stands there.
    const auto outside = [&](const NavigationAgent& agent) {
        const Vector3 p = agent.GetTransform().Position();
        return std::max(std::abs(p.x), std::abs(p.z)) >= clear;
    };
    EXPECT_TRUE(outside(standing)) << standing.GetTransform().Position().x;
    // Points from the agent to the machine's middle at speed 2, with the height masked out so that
    // the push stays level. It is computed once, after the agent was put aside; at the origin
    // itself there would be no direction to normalize.
    SteeringOf(standing).velocity =
        -glm::normalize(standing.GetTransform().Position() * Vector3{1, 0, 1}) * 2.0f;
    ASSERT_TRUE(walker.SetDestination(Vector3{0.0f}));
    for (int frame = 0; frame < 180; ++frame) {
        Frames(1);
        ASSERT_TRUE(outside(standing)) << "frame " << frame;
        ASSERT_TRUE(outside(walker)) << "frame " << frame;
    }
    // The walker came up to the machine (it started 4.2 units from its middle).
    EXPECT_LT(glm::length(walker.GetTransform().Position()), 2.6f);
}

TEST_F(NavigationAgentTest, TurnsTowardsItsMotionAtItsAngularSpeed) {
    ASSERT_TRUE(navigation.Build(scene));
    NavigationAgent& instant = MakeAgent(Vector3{-2.0f, 0.0f, -2.0f});
    instant.angularSpeed = NavigationAgent::kInstantTurn;
    NavigationAgent& slow = MakeAgent(Vector3{-2.0f, 0.0f, 2.0f});
    slow.angularSpeed = 90.0f;
    NavigationAgent& fixed = MakeAgent(Vector3{2.0f, 0.0f, 2.0f});
    fixed.angularSpeed = 0.0f;
    for (NavigationAgent* agent : {&instant, &slow, &fixed})
        SteeringOf(*agent).velocity = Vector3{1.0f, 0.0f, 0.0f};  // a yaw of 90 degrees
    // At 90 degrees a second one frame turns 1.5 degrees, and 30 frames turn 45. That is still
    // short of the 90 aimed at, so the rate is measured and not the end of the turn.
    Frames(1);
    EXPECT_NEAR(instant.GetTransform().EulerAngles().y, 90.0f, 0.01f);
    EXPECT_NEAR(slow.GetTransform().EulerAngles().y, 1.5f, 0.01f);
    EXPECT_NEAR(fixed.GetTransform().EulerAngles().y, 0.0f, 0.01f);
    Frames(29);
    EXPECT_NEAR(slow.GetTransform().EulerAngles().y, 45.0f, 0.05f);
}

TEST_F(NavigationAgentTest, WarpAndOutsideMovesPlaceTheAgent) {
    ASSERT_TRUE(navigation.Build(scene));
    NavigationAgent& agent = MakeAgent(Vector3{-2.0f, 1.0f, 0.0f});
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.15f);  // dropped onto the floor
    agent.SetDestination(Vector3{3.0f, 0.0f, 3.0f});
    // Warping also drops the path set just before; otherwise the three frames below would carry
    // the agent off towards the old destination.
    ASSERT_TRUE(agent.Warp(Vector3{1.0f, 0.0f, -1.0f}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(agent.GetTransform().Position().x, 1.0f, 0.05f);
    Frames(3);
    EXPECT_NEAR(agent.GetTransform().Position().x, 1.0f, 0.05f);
    EXPECT_FALSE(agent.Warp(Vector3{30.0f, 0.0f, 0.0f}));
    // Written straight to the transform, without Warp. The next frame has to accept the new place
    // and not pull the agent back to x = 1.
    agent.GetTransform().SetPosition(Vector3{-1.0f, 0.0f, 2.0f});  // a pooled object reused
    Frames(1);
    EXPECT_NEAR(agent.GetTransform().Position().x, -1.0f, 0.05f);
    EXPECT_NEAR(agent.GetTransform().Position().z, 2.0f, 0.05f);
}

TEST_F(NavigationAgentTest, StoppedAgentsBrakeAndGoOnWhenReleased) {
    ASSERT_TRUE(navigation.Build(scene));
    NavigationAgent& agent = MakeAgent(Vector3{-3.0f, 0.0f, 0.0f});
    agent.SetDestination(Vector3{3.0f, 0.0f, 0.0f});
    Frames(30);
    agent.SetIsStopped(true);
    // Braking from speed 2 at 6 takes 20 frames, so 30 are enough to stand still. The path
    // survives: stopping is a pause, not a cancellation.
    Frames(30);
    EXPECT_EQ(glm::length(agent.Velocity()), 0.0f);
    EXPECT_TRUE(agent.HasPath());
    agent.SetIsStopped(false);
    // About 5 units are left, some 3 s with the ramps; 300 frames allow 5 s.
    Frames(300);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(agent.GetTransform().Position().x, 3.0f, 0.1f);
}

TEST_F(NavigationAgentTest, AvoidanceSidestepsOtherAgentsUnlessSwitchedOff) {
    ASSERT_TRUE(navigation.Build(scene));
    for (bool avoidance : {false, true}) {
        NavigationAgent& a = MakeAgent(Vector3{-3.0f, 0.0f, 0.0f});
        // Offset by 0.1 in z, so the two lines of walk run side by side: without avoidance the
        // agents pass at about 0.1, well under the 0.2 tested below.
        NavigationAgent& b = MakeAgent(Vector3{3.0f, 0.0f, 0.1f});
        a.obstacleAvoidance = b.obstacleAvoidance = avoidance;
        a.SetDestination(Vector3{3.0f, 0.0f, 0.0f});
        b.SetDestination(Vector3{-3.0f, 0.0f, 0.1f});
        float closest = 100.0f, swerve = 0.0f;
        for (int i = 0; i < 400 && (a.HasPath() || b.HasPath()); ++i) {
            Frames(1);
            const Vector3 pa = a.GetTransform().Position(), pb = b.GetTransform().Position();
            closest = std::min(closest, glm::length(Math::Vector2(pa.x - pb.x, pa.z - pb.z)));
            // Each agent's sideways departure is taken from its own line, z = 0 for one and z =
            // 0.1 for the other.
            swerve = std::max({swerve, std::abs(pa.z), std::abs(pb.z - 0.1f)});
        }
        EXPECT_FALSE(a.HasPath() || b.HasPath()) << avoidance;
        if (avoidance) {
            EXPECT_GT(closest, 0.5f);  // kept apart by about their two radii
            EXPECT_GT(swerve, 0.2f);
        } else {
            EXPECT_LT(closest, 0.2f);  // walked straight through each other
            EXPECT_LT(swerve, 0.05f);
        }
        // The pair finishes where the next pair starts, so it has to leave the scene first.
        a.GetObject().SetActive(false);
        b.GetObject().SetActive(false);
    }
}

TEST_F(NavigationAgentTest, AgentsEnabledBeforeTheBuildJoinIt) {
    NavigationAgent& agent = MakeAgent(Vector3{0.0f, 0.5f, 0.0f});
    EXPECT_FALSE(agent.IsOnNavMesh());
    Frames(2);  // no mesh: it stays put
    // Builds the mesh and takes in the waiting agent in the same call; no frame runs before the
    // checks.
    navigation.SceneLoaded(scene);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.15f);
}

// An agent set wider than the crowd takes walks as the widest it takes, instead of sending
// its neighbour search over a billion cells.
TEST_F(NavigationAgentTest, AnOversizedAgentIsTakenAtTheLargestRadius) {
    ASSERT_TRUE(navigation.Build(scene));
    NavigationAgent& agent = MakeAgent(Vector3{-2.0f, 0.0f, -2.0f});
    // Set after the agent has joined the mesh, so the limit has to hold for later changes to the
    // fields too.
    agent.radius = 1e9f;
    agent.height = 1e9f;
    MakeAgent(Vector3{2.0f, 0.0f, -2.0f});
    ASSERT_TRUE(agent.SetDestination(Vector3{2.0f, 0.0f, 2.0f}));
    const auto start = std::chrono::steady_clock::now();
    Frames(240);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Only progress from z = -2 is asked for, not arrival.
    EXPECT_GT(agent.GetTransform().Position().z, -2.0f);
}

}  // namespace
}  // namespace Engine::Navigation
