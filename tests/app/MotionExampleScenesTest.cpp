// The kit's movement and path example scenes, each opened with --scene and played headless: the
// controllers through the pointer, the path tools on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Paths/PathSpline.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Mesh.h"
#include "Hollowpine/Scripts/PathCreation/PlatformMeshCreator.h"
#include "app/PlayTest.h"
#include "app/SceneDumpReading.h"
#include "app/Session.h"

namespace Brightyard::App {
namespace {

using nlohmann::json;
using Testing::Fields;
using Testing::FindObject;

struct Point {
    float x, y, z;
};

Point WorldPosition(const json& objects, const std::string& path) {
    const json* object = FindObject(objects, path);
    EXPECT_TRUE(object) << path;
    if (!object) return {NAN, NAN, NAN};
    const json& p = (*object)["worldPosition"];
    return {p["x"].get<float>(), p["y"].get<float>(), p["z"].get<float>()};
}

class MotionExampleScenesTest : public Testing::PlayTest {
protected:
    // Plays the scene for `seconds`, fed by the input script when named; no error may be logged.
    json Play(const std::string& scene, const double seconds, const std::string& input = "") {
        Options options = Headless(seconds);
        options.scene = scene;
        if (!input.empty())
            options.inputFile = std::string(BRIGHTYARD_TEST_INPUT_DIR) + "/" + input;
        Engine::Platform::LogCapture log;
        json dump = RunAndDump(options);
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, Engine::Platform::LogLevel::Error) << line.text;
        return dump["objects"];
    }
};

TEST_F(MotionExampleScenesTest, SceneListOffersEveryExample) {
    const auto names = Session::SceneNames();
    for (const char* name :
         {"JoystickMovement", "FreeroamMovement", "RunnerMovement", "PathFollow", "PathPlatform"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(MotionExampleScenesTest, OneJoystickSteersAWalkerAClimberAndASiderInTheirPlanes) {
    const std::string walker = "Hollowpine::Examples::JoystickWalker";
    // Still dragging up and to the right: the ring stands where the finger went down (the
    // canvas's units are two per pixel at 540 x 960).
    const json held = Play("JoystickMovement", 1.0, "joystick_drag_up_right.json");
    const json* ring = FindObject(held, "Canvas/Joystick/Outer");
    ASSERT_TRUE(ring);
    EXPECT_TRUE((*ring)["active"].get<bool>());
    EXPECT_NEAR((*ring)["transform"]["position"]["x"].get<float>(), 540.0f, 0.01f);
    EXPECT_NEAR((*ring)["transform"]["position"]["y"].get<float>(), 600.0f, 0.01f);
    EXPECT_FALSE(FindObject(held, "Canvas/Hint")->at("active").get<bool>());
    EXPECT_TRUE(Fields(held, "Walker", walker)["isTouching"].get<bool>());

    const json objects = Play("JoystickMovement", 2.5, "joystick_drag_up_right.json");
    const Point w = WorldPosition(objects, "Walker");
    EXPECT_GT(w.x + 3.0f, 2.0f);  // from (-3, 0, -1), up the screen and right: +x and +z
    EXPECT_NEAR(w.x + 3.0f, w.z + 1.0f, 0.1f);
    EXPECT_NEAR(w.y, 0.0f, 0.01f);
    const Point c = WorldPosition(objects, "Climber");  // on the back wall: x and y
    EXPECT_GT(c.x + 1.5f, 1.0f);
    EXPECT_NEAR(c.x + 1.5f, c.y - 0.5f, 0.1f);
    EXPECT_NEAR(c.z, 8.7f, 0.01f);
    const Point s = WorldPosition(objects, "Sider");  // on the hedge: z and y
    EXPECT_GT(s.z - 3.0f, 1.0f);
    EXPECT_NEAR(s.z - 3.0f, s.y - 0.5f, 0.1f);
    EXPECT_NEAR(s.x, 4.4f, 0.01f);
    for (const char* name : {"Walker", "Climber", "Sider"}) {
        EXPECT_TRUE(Fields(objects, name, walker)["FirstTouch"].get<bool>()) << name;
        EXPECT_FALSE(Fields(objects, name, walker)["isTouching"].get<bool>()) << name;
    }
    EXPECT_FALSE(FindObject(objects, "Canvas/Joystick/Outer")->at("active").get<bool>());
}

TEST_F(MotionExampleScenesTest, TheFreeroamWalkerWalksTheWayTheFingerDragged) {
    const json objects = Play("FreeroamMovement", 2.5, "freeroam_drag_up_right.json");
    const Point w = WorldPosition(objects, "Walker");
    EXPECT_GT(w.x, 2.0f);  // dragged up and to the right from the press: heading 45
    EXPECT_NEAR(w.x, w.z, 0.1f);
    const json* walker = FindObject(objects, "Walker");
    EXPECT_NEAR((*walker)["transform"]["rotation"]["y"].get<float>(), 45.0f, 0.1f);
    EXPECT_FALSE(FindObject(objects, "Canvas/Hint")->at("active").get<bool>());
}

TEST_F(MotionExampleScenesTest, TheRunnerStartsOnTheFirstTouchAndKeepsToTheRoad) {
    const std::string runner = "Hollowpine::Examples::PathRunner";
    const json idle = Play("RunnerMovement", 1.0);
    EXPECT_FALSE(Fields(idle, "Runner", runner)["_isRunning"].get<bool>());
    EXPECT_NEAR(WorldPosition(idle, "Runner").z, 1.0f, 1e-4f);

    const json objects = Play("RunnerMovement", 3.5, "runner_steer_right.json");
    const json& fields = Fields(objects, "Runner", runner);
    EXPECT_TRUE(fields["_isRunning"].get<bool>());
    EXPECT_TRUE(fields["FirstTouch"].get<bool>());
    EXPECT_GT(fields["pathTime"].get<float>(), 0.2f);
    EXPECT_GT(WorldPosition(objects, "Runner").z, 15.0f);
    // Steered to the right of the line but never past the limit.
    EXPECT_LT(fields["horizontalDistance"].get<float>(), 0.0f);
    EXPECT_GT(fields["horizontalDistance"].get<float>(), -2.2f);
    // The roadside trees stand 4.5 either side of the road.
    const Point tree = WorldPosition(objects, "Trees/Tree00");
    EXPECT_GT(std::hypot(tree.x, tree.z - 6.0f), 4.0f);
}

TEST_F(MotionExampleScenesTest, TheRidersGoRoundTheTrackAndThePostsStandOutsideIt) {
    const std::string follower = "Hollowpine::Examples::PathFollower";
    const json objects = Play("PathFollow", 2.0);
    EXPECT_NEAR(Fields(objects, "Cart", follower)["_distance"].get<float>(), 8.0f, 0.1f);
    EXPECT_NEAR(Fields(objects, "Ball", follower)["_distance"].get<float>(), 19.0f, 0.1f);
    const Point cart = WorldPosition(objects, "Cart");
    EXPECT_NEAR(cart.y, 0.2f, 1e-3f);  // on the track's object, raised a little
    // The first post: at the start, (4, 0, 0) heading +z, 1.4 to its right.
    const Point post = WorldPosition(objects, "Posts/Post0");
    EXPECT_NEAR(post.x, 5.4f, 1e-3f);
    EXPECT_NEAR(post.y, 0.2f, 1e-3f);
    EXPECT_NEAR(post.z, 0.0f, 1e-3f);
}

TEST_F(MotionExampleScenesTest, ThePlatformsStandAlongTheirPaths) {
    Play("PathPlatform", 0.5);
    Options options = Headless(0.5);
    options.scene = "PathPlatform";
    Session session(options);
    ASSERT_TRUE(session.Start());
    session.Runtime().Frame(1.0f / 60.0f);
    Engine::Core::Scene& scene = session.Runtime().ActiveScene();
    for (const char* name : {"Ramp", "Loop"}) {
        SCOPED_TRACE(name);
        Engine::Core::Object* object = scene.Find(name);
        ASSERT_TRUE(object);
        auto* spline = object->FindComponent<Engine::Paths::PathSpline>();
        auto* creator =
            object->FindComponent<Hollowpine::Scripts::PathCreation::PlatformMeshCreator>();
        ASSERT_TRUE(spline && creator && creator->GeneratedMesh());
        const size_t n = spline->Path().NumPoints();
        const Engine::Rendering::Mesh& mesh = *creator->GeneratedMesh();
        EXPECT_EQ(mesh.vertices.size(), 8 * n);
        const size_t stretches = spline->Path().IsClosedLoop() ? n : n - 1;
        EXPECT_EQ(mesh.subMeshes[0].size(), 6 * stretches);
        EXPECT_EQ(mesh.subMeshes[2].size(), 12 * stretches);
    }
    // The ramp climbs to about 3 and the loop lies on the ground.
    const auto& ramp =
        *scene.Find("Ramp")
             ->FindComponent<Hollowpine::Scripts::PathCreation::PlatformMeshCreator>();
    EXPECT_GT(ramp.GeneratedMesh()->GetBounds().Max().y, 2.5f);
    const auto& loop =
        *scene.Find("Loop")
             ->FindComponent<Hollowpine::Scripts::PathCreation::PlatformMeshCreator>();
    EXPECT_LT(loop.GeneratedMesh()->GetBounds().Max().y, 0.1f);
    session.Finish();
}

}  // namespace
}  // namespace Brightyard::App
