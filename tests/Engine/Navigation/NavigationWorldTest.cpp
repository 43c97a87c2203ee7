#include "Engine/Navigation/NavigationWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <limits>

#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Platform/Log.h"
#include "NavigationFixture.h"

namespace Engine::Navigation {
namespace {

using Math::Vector3;

class NavigationWorldTest : public NavigationFixture, public ::testing::Test {};

TEST_F(NavigationWorldTest, NearestPointFindsTheNearestFloorPointWithinReach) {
    AddObstacle(Vector3{0.0f, 0.5f, 0.0f}, Vector3{2.0f, 1.0f, 2.0f});
    ASSERT_TRUE(navigation.Build(scene));
    const float radius = navigation.Settings().agentRadius;
    NavigationPoint hit;
    ASSERT_TRUE(NavMesh::NearestPoint(Vector3{3.0f, 2.0f, 2.0f}, 5.0f, 1, hit));
    EXPECT_NEAR(hit.position.x, 3.0f, 0.05f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    EXPECT_NEAR(hit.position.z, 2.0f, 0.05f);
    EXPECT_NEAR(hit.distance, 2.0f, 0.15f);
    EXPECT_EQ(hit.mask, 1);
    // Too far above, or off the yard beyond reach.
    EXPECT_FALSE(NavMesh::NearestPoint(Vector3{3.0f, 8.0f, 2.0f}, 5.0f, 1, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::NearestPoint(Vector3{20.0f, 0.0f, 0.0f}, 5.0f, 1, hit));
    // Off the edge but within reach: the rim, an agent's radius in from the floor's edge.
    ASSERT_TRUE(NavMesh::NearestPoint(Vector3{6.0f, 0.0f, 0.0f}, 3.0f, NavMesh::kAllAreas, hit));
    EXPECT_NEAR(hit.position.x, 5.0f - radius, 0.2f);
    // Inside the obstacle: pushed out to its clear rim.
    ASSERT_TRUE(NavMesh::NearestPoint(Vector3{0.9f, 0.0f, 0.0f}, 2.0f, 1, hit));
    EXPECT_GE(hit.position.x, 1.0f + radius - 0.2f);
    // A mask without the floor's area finds nothing.
    EXPECT_FALSE(NavMesh::NearestPoint(Vector3{3.0f, 0.0f, 2.0f}, 5.0f, 2, hit));
}

TEST_F(NavigationWorldTest, BuildsOnSceneLoadAndClearsOnUnload) {
    EXPECT_FALSE(navigation.HasNavMesh());
    navigation.SceneLoaded(scene);
    EXPECT_TRUE(navigation.HasNavMesh());
    navigation.SceneUnloading(scene);
    EXPECT_FALSE(navigation.HasNavMesh());
    NavigationPoint hit;
    EXPECT_FALSE(NavMesh::NearestPoint(Vector3{0.0f}, 5.0f, 1, hit));
}

TEST_F(NavigationWorldTest, EachSceneLoadBuildsItsOwnMesh) {
    float floorSize = 10.0f;
    runtime.Scenes().RegisterBuilder("Yard", [&floorSize](Core::Scene& yard) {
        Core::Object& floor = yard.CreateObject("floor");
        floor.GetTransform().SetPosition(Vector3{0.0f, -0.5f, 0.0f});
        floor.AttachComponent<NavigationFloor>().size = Vector3{floorSize, 1.0f, floorSize};
        yard.CreateObject("walker").AttachComponent<NavigationAgent>();
    });
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    EXPECT_TRUE(runtime.ActiveScene().FindComponent<NavigationAgent>()->IsOnNavMesh());
    NavigationPoint hit;
    EXPECT_FALSE(NavMesh::NearestPoint(Vector3{8.0f, 0.0f, 0.0f}, 0.5f, 1, hit));
    floorSize = 20.0f;
    runtime.RequestScene("Yard");
    Frames(1);
    EXPECT_TRUE(NavMesh::NearestPoint(Vector3{8.0f, 0.0f, 0.0f}, 0.5f, 1, hit));
    EXPECT_TRUE(runtime.ActiveScene().FindComponent<NavigationAgent>()->IsOnNavMesh());
}

TEST_F(NavigationWorldTest, HiddenFloorsAndObstaclesDoNotCount) {
    scene.Find("floor")->SetActive(false);
    EXPECT_FALSE(navigation.Build(scene));
    scene.Objects().front()->SetActive(true);
    Core::Object& wall = AddObstacle(Vector3{0.0f}, Vector3{2.0f});
    wall.SetActive(false);
    ASSERT_TRUE(navigation.Build(scene));
    NavigationPoint hit;
    ASSERT_TRUE(NavMesh::NearestPoint(Vector3{0.0f, 1.0f, 0.0f}, 2.0f, 1, hit));
    EXPECT_NEAR(hit.position.x, 0.0f, 0.05f);
}

// A machine hidden at load and shown in play: its ground is open until it shows, closed (with
// the agents' radius around it) while it stands, and open again if it is hidden.
TEST_F(NavigationWorldTest, AnObstacleShownAfterLoadClosesItsFootprintUntilItIsHidden) {
    Core::Object& machine = AddObstacle(Vector3{0.0f, 0.5f, 0.0f}, Vector3{2.0f, 1.0f, 2.0f});
    machine.SetActive(false);
    ASSERT_TRUE(navigation.Build(scene));
    const auto* obstacle = machine.FindComponent<NavigationObstacle>();
    const float radius = navigation.Settings().agentRadius;
    NavigationPoint hit;
    const auto nearestX = [&](const float x) {
        EXPECT_TRUE(NavMesh::NearestPoint(Vector3{x, 0.0f, 0.0f}, 3.0f, 1, hit));
        return hit.position.x;
    };
    EXPECT_FALSE(navigation.IsObstacleBlocking(*obstacle));
    EXPECT_NEAR(nearestX(0.2f), 0.2f, 0.05f);

    machine.SetActive(true);
    EXPECT_TRUE(navigation.IsObstacleBlocking(*obstacle));
    EXPECT_GE(nearestX(0.2f), 1.0f + radius - 0.1f);
    EXPECT_NEAR(nearestX(3.0f), 3.0f, 0.05f);  // the rest of the yard is untouched

    machine.SetActive(false);
    EXPECT_FALSE(navigation.IsObstacleBlocking(*obstacle));
    EXPECT_NEAR(nearestX(0.2f), 0.2f, 0.05f);
    // Switched off, the component stops blocking too; a rebuild keeps the state it finds.
    machine.SetActive(true);
    machine.FindComponent<NavigationObstacle>()->SetEnabled(false);
    EXPECT_NEAR(nearestX(0.2f), 0.2f, 0.05f);
    machine.FindComponent<NavigationObstacle>()->SetEnabled(true);
    ASSERT_TRUE(navigation.Build(scene));
    EXPECT_GE(nearestX(0.2f), 1.0f + radius - 0.1f);
}

// The walk the bot follows: straight over open ground, round a shown machine by its corners.
TEST_F(NavigationWorldTest, CalculatePathGoesStraightOrRoundAShownObstacle) {
    std::array<Vector3, 8> corners;
    EXPECT_EQ(NavMesh::CalculatePath(Vector3{-3, 0, 0}, Vector3{3, 0, 0}, corners), 0);  // no mesh
    Core::Object& machine = AddObstacle(Vector3{0.0f, 0.5f, 0.0f}, Vector3{2.0f, 1.0f, 6.0f});
    machine.SetActive(false);
    ASSERT_TRUE(navigation.Build(scene));
    ASSERT_EQ(NavMesh::CalculatePath(Vector3{-3, 0, 0}, Vector3{3, 0, 0}, corners), 2);
    EXPECT_NEAR(corners[1].x, 3.0f, 0.05f);

    machine.SetActive(true);
    const int count = NavMesh::CalculatePath(Vector3{-3, 0, 0}, Vector3{3, 0, 0}, corners);
    ASSERT_GE(count, 4);  // start, two corners past the machine's end, goal
    EXPECT_NEAR(corners[static_cast<size_t>(count - 1)].x, 3.0f, 0.05f);
    // Every corner keeps an agent's radius from the machine's body, x -1..1 and z -3..3.
    const auto clearance = [](const Vector3& p) {
        const float dx = std::max(std::abs(p.x) - 1.0f, 0.0f);
        const float dz = std::max(std::abs(p.z) - 3.0f, 0.0f);
        return std::sqrt(dx * dx + dz * dz);
    };
    const float radius = navigation.Settings().agentRadius;
    for (int i = 1; i < count - 1; ++i)
        EXPECT_GE(clearance(corners[static_cast<size_t>(i)]), radius - 0.1f) << "corner " << i;
    // A goal inside the machine: the walk ends at the clear point nearest to it.
    const int partial = NavMesh::CalculatePath(Vector3{-3, 0, 0}, Vector3{0.2f, 0, 0}, corners);
    ASSERT_GE(partial, 2);
    const Vector3 end = corners[static_cast<size_t>(partial - 1)];
    EXPECT_GE(clearance(end), radius - 0.1f);
    EXPECT_LT(std::abs(end.x - 0.2f), 1.0f + radius + 0.2f);
}

// A floor of no size, beyond reach or not a number is left out with a line naming it; floors
// that would span more than the mesh covers build no mesh. Each fails at once: Recast never
// sees them.
TEST_F(NavigationWorldTest, BrokenFloorsAreLeftOutAndOversizedOnesRefused) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector3 size;
        Vector3 center;
        Vector3 scale;
        const char* line;
    };
    const Case cases[] = {
        {Vector3{0.0f}, Vector3{0.0f}, Vector3{1.0f}, "narrower than a cell"},
        {Vector3{0.0f, 1.0f, 10.0f}, Vector3{0.0f}, Vector3{1.0f}, "narrower than a cell"},
        {Vector3{1e30f}, Vector3{0.0f}, Vector3{1.0f}, "a corner lies beyond"},
        {Vector3{10.0f}, Vector3{-1e30f, 0.0f, 0.0f}, Vector3{1.0f}, "a corner lies beyond"},
        {Vector3{10.0f}, Vector3{0.0f}, Vector3{inf}, "a corner lies beyond"},
        {Vector3{10.0f}, Vector3{0.0f}, Vector3{std::nanf("")}, "a corner lies beyond"},
        {Vector3{2000.0f, 1.0f, 2000.0f}, Vector3{0.0f}, Vector3{1.0f},
         "the floors span 2000 x 2000 m"},
    };
    Core::Object& floor = *scene.Find("floor");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        floor.FindComponent<NavigationFloor>()->size = c.size;
        floor.FindComponent<NavigationFloor>()->center = c.center;
        floor.GetTransform().SetLocalScale(c.scale);
        Platform::LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(navigation.Build(scene));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_FALSE(navigation.HasNavMesh());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find(c.line), std::string::npos) << log.Lines()[0].text;
    }
    // A sound floor beside a broken one still builds, and an obstacle out of reach is skipped.
    floor.GetTransform().SetLocalScale(Vector3{inf});
    Core::Object& good = scene.CreateObject("good");
    good.GetTransform().SetPosition(Vector3{0.0f, -0.5f, 0.0f});
    good.AttachComponent<NavigationFloor>().size = Vector3{10.0f, 1.0f, 10.0f};
    AddObstacle(Vector3{0.0f}, Vector3{inf});
    AddObstacle(Vector3{0.0f, 0.5f, 4.0f}, Vector3{1e4f, 1.0f, 1.0f});  // clipped to the floor
    EXPECT_TRUE(navigation.Build(scene));
    NavigationPoint hit;
    EXPECT_TRUE(NavMesh::NearestPoint(Vector3{2.0f, 0.0f, 0.0f}, 0.5f, 1, hit));
    EXPECT_FALSE(NavMesh::NearestPoint(Vector3{2.0f, 0.0f, 4.0f}, 0.3f, 1, hit));
}

}  // namespace
}  // namespace Engine::Navigation
