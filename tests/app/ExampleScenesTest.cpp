// The kit's example scenes, opened as `brightyard --scene NAME` opens them and played headless:
// each shows its feature at work with nothing but its own data (and, for drawing, a scripted
// stroke through the pointer), read live or from the scene dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/MeshSource.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectLayout.h"
#include "Engine/UI/Text.h"
#include "Hollowpine/Examples/SolidDrawResult.h"
#include "Hollowpine/Scripts/Data/CameraStateData.h"
#include "Hollowpine/Scripts/Data/DrawMeshTemplateData.h"
#include "Hollowpine/Scripts/Gameplay/Camera/CameraScript.h"
#include "Hollowpine/Scripts/Gameplay/Draw/DrawCanvas.h"
#include "Hollowpine/Scripts/UI/Gesture/TapGestureRotation.h"
#include "app/HeadlessRunner.h"
#include "app/PlayTest.h"
#include "app/SceneDumpReading.h"
#include "app/Session.h"

namespace Brightyard::App {
namespace {

using Engine::Core::Object;
using Engine::Math::Vector3;
using Engine::Platform::LogCapture;
using Engine::Platform::LogLevel;
using Hollowpine::Scripts::Gameplay::Camera::CameraScript;
using Hollowpine::Scripts::Gameplay::Draw::DrawCanvas;
using nlohmann::json;
using Testing::Fields;
using Testing::FindObject;

// Offers two ways to look at a scene. Play keeps the session open, so Find and TextOf can read
// live objects; RunDump plays a scene to its end and returns its dump as JSON. Find and TextOf
// need a session, so Play has to come first, and a test that opens another run after Play resets
// the session before it.
class ExampleScenesTest : public Testing::PlayTest {
protected:
    void TearDown() override {
        // The live scene is closed before the base fixture does its own cleaning up.
        session.reset();
        PlayTest::TearDown();
    }
    // Opens the scene and plays it for `seconds`, calling `each` after every frame with the
    // time played; the live scene stays open for reading.
    void Play(const std::string& scene, const double seconds, const std::string& input = "",
              const std::function<void(double)>& each = {}) {
        Options options = Headless(seconds);
        options.scene = scene;
        if (!input.empty())
            options.inputFile = std::string(BRIGHTYARD_TEST_INPUT_DIR) + "/" + input;
        // A failed ASSERT leaves Play but not the test that called it, so the caller's own checks
        // still run.
        ASSERT_TRUE(Session::LoadInput(options, script));
        session = std::make_unique<Session>(options);
        // The screen size comes from the script and is set before Start, so the scene has it from
        // its first frame. Without an input file it is 540 by 960, as the Fps label of the
        // LevelHud test shows.
        const Engine::Math::IntVector2 screen = script.ScreenSize();
        Engine::Input::Input::SetScreenSize(screen.x, screen.y);
        ASSERT_TRUE(session->Start());
        PlayHeadless(*session, script, options, each);
    }
    // The object at a slash path from a root, shown or hidden.
    Object& Find(const std::string& path) const {
        // The part before the first slash names a root and the rest is searched below it:
        // "Canvas/Count/Value" looks for "Count/Value" under the root Canvas. A path without a
        // slash is the root itself.
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (const auto& object : session->Runtime().ActiveScene().Objects()) {
            if (object->GetTransform().Parent() || object->Name() != rootName) continue;
            if (slash == std::string::npos) return *object;
            Engine::Core::Transform* found = object->GetTransform().Find(path.substr(slash + 1));
            // A root that lacks the rest of the path does not end the search, so another root of
            // the same name can still match.
            if (found) return found->GetObject();
        }
        // The failure records the path, and the throw then ends the test, since there is no object
        // to return a reference to.
        ADD_FAILURE() << "no object at " << path;
        throw std::runtime_error(path);
    }
    std::string TextOf(const std::string& path) const {
        // The path has to lead to an object that carries a Text, as the pointer is used directly.
        return Find(path).FindComponent<Engine::UI::Text>()->GetText();
    }
    // Lines at Error level fail the test, while warnings pass. The Spawner test relies on that, as
    // its full grid logs a warning.
    static void ExpectNoErrors(const Engine::Platform::LogCapture& log) {
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, Engine::Platform::LogLevel::Error) << line.text;
    }

    // A headless run of the scene read back from its dump, with no error logged.
    nlohmann::json RunDump(const std::string& scene, const double seconds,
                           Engine::Platform::LogCapture& log) const {
        Options options = Headless(seconds);
        options.scene = scene;
        const nlohmann::json dump = RunAndDump(options);
        // The caller owns the log and can search it after the run. When one log serves two runs,
        // as in the SoftBody test, the lines of the first are looked at again after the second.
        ExpectNoErrors(log);
        return dump;
    }

    Engine::Input::ScriptedInput script;
    std::unique_ptr<Session> session;
};

// Takes two points as the dump writes them, each a JSON object with x, y and z, and returns the
// straight distance between them.
float Distance(const nlohmann::json& a, const nlohmann::json& b) {
    const float dx = a["x"].get<float>() - b["x"].get<float>();
    const float dy = a["y"].get<float>() - b["y"].get<float>();
    const float dz = a["z"].get<float>() - b["z"].get<float>();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST_F(ExampleScenesTest, TheSceneListOffersEveryExample) {
    const std::vector<std::string> names = Session::SceneNames();
    // Other scenes may be in the list as well; the test fails only when one of these is absent.
    for (const char* example :
         {"CameraRig", "DrawToMesh", "LevelHud", "Rope", "SoftBody", "Spawner", "WorldUtilities"})
        EXPECT_NE(std::find(names.begin(), names.end(), example), names.end()) << example;
}

TEST_F(ExampleScenesTest, CameraRigFitsTheSwingingBoxesAndShakesEveryThreeSeconds) {
    Engine::Platform::LogCapture log;
    CameraScript* rig = nullptr;
    // Each starts at the far end of its range, so the first sample replaces it.
    float narrowest = 180.0f, widest = 0.0f;
    float largestShake = 0.0f, offBetweenShakes = 0.0f;
    // The rotation of the camera when nothing shakes it, tilted 35 degrees about x. The angle
    // between this and the live rotation measures the shake.
    const Engine::Math::Quaternion rest = Engine::Math::Euler({35, 0, 0});
    Play("CameraRig", 9.0, "", [&](const double t) {
        // There is no rig until Play has opened the scene, so it is fetched on the first frame and
        // kept for the checks after the run.
        if (!rig) rig = CameraScript::Instance();
        const float fov = rig->Camera()->fieldOfView;
        const float off = Engine::Math::Angle(rig->Camera()->GetTransform().Rotation(), rest);
        if (t > 2.0 && t < 2.9) {
            EXPECT_LT(off, 1e-3f) << "still before the first shake, " << t;
        }
        if (t > 2.0) {
            narrowest = std::min(narrowest, fov);
            widest = std::max(widest, fov);
        }
        // With a shake every three seconds, this window lies inside the one at 3 s, and the next
        // window starts after it has died down and ends before the one at 6 s.
        if (t > 3.05 && t < 3.5) largestShake = std::max(largestShake, off);
        if (t > 3.7 && t < 5.9) offBetweenShakes = std::max(offBetweenShakes, off);
    });
    ExpectNoErrors(log);
    ASSERT_TRUE(rig);
    ASSERT_TRUE(rig->CameraState());
    EXPECT_EQ(rig->CameraState()->AssetName(), "Fit");
    EXPECT_TRUE(rig->IsStateChanged());
    const Engine::Core::Transform& lens = rig->Camera()->GetTransform();
    // The position is local, so the travel of the rig's root does not enter into it: the lens
    // keeps one offset from a root that moves.
    EXPECT_NEAR(glm::distance(lens.LocalPosition(), Vector3(0, 22, -30)), 0.0f, 1e-3f);
    // The boxes' spread swings from 4 to 24 units: the view follows it in and out.
    EXPECT_LT(narrowest, 40.0f);
    EXPECT_GT(widest, 60.0f);
    EXPECT_GT(largestShake, 0.5f);
    EXPECT_LT(offBetweenShakes, 1e-3f);  // back at rest between shakes

    // The root sits on the centre of the boxes' box, up to the lag of its approach.
    const Vector3 left = Find("Boxes/Left").GetTransform().Position();
    const Vector3 middle = Find("Boxes/Middle").GetTransform().Position();
    const Vector3 right = Find("Boxes/Right").GetTransform().Position();
    // This is the middle of the box around all three, not the mean of their positions: for x
    // values of 0, 1 and 10 it gives 5, where the mean would be about 3.7.
    const Vector3 centre =
        (glm::min(glm::min(left, middle), right) + glm::max(glm::max(left, middle), right)) * 0.5f;
    EXPECT_LT(glm::distance(rig->GetTransform().Position(), centre), 2.5f);
}

TEST_F(ExampleScenesTest, LevelHudFillsTheBarsRaisesTheLevelAndCounts) {
    Engine::Platform::LogCapture log;
    // A beat is 0.35 s and a level ten beats and one more showing it full.
    Play("LevelHud", 0.35 * 3 + 0.05);
    ExpectNoErrors(log);
    EXPECT_EQ(TextOf("Canvas/LevelBar/Label"), "LEVEL 1");
    EXPECT_EQ(TextOf("Canvas/LevelProgress/Current/Label"), "1");
    EXPECT_EQ(TextOf("Canvas/LevelProgress/Next/Label"), "2");
    // Three of the ten beats in a level have passed, so both bars read 30%.
    EXPECT_EQ(TextOf("Canvas/LevelProgress/Percent"), "30%");
    EXPECT_EQ(TextOf("Canvas/Progress/Percent"), "30%");
    EXPECT_FLOAT_EQ(
        Find("Canvas/LevelProgress/Fill").FindComponent<Engine::UI::Image>()->FillAmount(), 0.3f);
    EXPECT_EQ(TextOf("Canvas/Count/Value"), "3");
    // The term 0.9^66 is about 0.001, which puts the value near 60.06, and rounding up turns that
    // into 61.
    EXPECT_EQ(TextOf("Canvas/Fps"), "(540 x 960) FPS: 61");  // 60 / (1 - 0.9^66), rounded up

    // The second Play starts the scene from its beginning, so its time counts from zero and not
    // from where the first one stopped.
    session.reset();
    // These 4.52 s hold twelve beats, as the count below confirms: level 1 takes eleven and the
    // twelfth brings level 2 to 10%. The 0.32 s after the last beat leave time for the image to
    // catch up with the label.
    Play("LevelHud", 0.35 * 12 + 0.32);  // two beats into level 2, the bar's glide done
    EXPECT_EQ(TextOf("Canvas/LevelBar/Label"), "LEVEL 2");
    EXPECT_EQ(TextOf("Canvas/LevelProgress/Current/Label"), "2");
    EXPECT_EQ(TextOf("Canvas/LevelProgress/Next/Label"), "3");
    EXPECT_EQ(TextOf("Canvas/Progress/Percent"), "10%");
    EXPECT_NEAR(Find("Canvas/Progress/Fill").FindComponent<Engine::UI::Image>()->FillAmount(), 0.1f,
                1e-4f);
    EXPECT_EQ(TextOf("Canvas/Count/Value"), "12");
    EXPECT_EQ(TextOf("Canvas/Fps"), "(540 x 960) FPS: 60");  // settled

    // The count hangs above the crate on screen; the tap hint circles its anchor.
    const Vector3 crate = Find("Crate").GetTransform().Position();
    const Vector3 seen =
        CameraScript::Instance()->Camera()->WorldToScreenPoint(crate + Vector3{0, 1.4f, 0});
    const Vector3 label = Find("Canvas/Count").GetTransform().Position();
    // Only x and y are compared, since the label keeps a depth of its own. The 15 pixels allow it
    // to be a little off the projected point.
    EXPECT_LT(glm::distance(glm::vec2(label), glm::vec2(seen)), 15.0f);
    const Object& marker = Find("Canvas/TapHint/Marker");
    // The distance from the anchor is 100 at any angle, so this check does not depend on how far
    // round the marker has come.
    EXPECT_NEAR(glm::length(marker.FindComponent<Engine::UI::RectLayout>()->AnchoredPosition()),
                100.0f, 1e-2f);
    EXPECT_GT(marker.FindComponent<Hollowpine::Scripts::UI::Gesture::TapGestureRotation>()->degree,
              0.0f);
}

TEST_F(ExampleScenesTest, DrawToMeshTurnsTheScriptedStrokeIntoASolidRibbonInTheWorld) {
    Engine::Platform::LogCapture log;
    Play("DrawToMesh", 4.0, "draw_stroke.json");
    ExpectNoErrors(log);
    // Find also returns hidden objects, which matters here because the canvas has switched itself
    // off by the time it is read.
    Object& canvasObject = Find("Canvas");
    const DrawCanvas* canvas = canvasObject.FindComponent<DrawCanvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->IsFinished());
    EXPECT_FALSE(canvasObject.ActiveSelf());  // faded out by "Disappear"
    const int points = canvas->PointCount();
    // The number of points is checked as a range, and the checks below use the actual count
    // instead of a fixed one.
    EXPECT_GE(points, 24);
    EXPECT_LE(points, 129);

    // The canvas hands back a more general type, and the cast yields null if the scene made some
    // other kind of result.
    auto* result = dynamic_cast<Hollowpine::Examples::SolidDrawResult*>(canvas->Result());
    ASSERT_TRUE(result);
    EXPECT_EQ(&result->GetTransform().Parent()->GetObject(), &Find("Drawings"));
    ASSERT_TRUE(result->templateData);
    EXPECT_EQ(result->templateData->points.size(), static_cast<size_t>(points));
    const auto* filter = result->GetObject().FindComponent<Engine::Rendering::MeshSource>();
    ASSERT_TRUE(filter && filter->mesh);
    // Each point of the stroke contributes eight vertices, so the smallest stroke allowed above,
    // 24 points, gives 192.
    EXPECT_EQ(filter->mesh->vertices.size(), static_cast<size_t>(8 * points));
    const auto* collider = result->GetObject().FindComponent<Engine::Physics::MeshCollider>();
    ASSERT_TRUE(collider);
    // The collider has to hold the very mesh that is drawn, not one like it, so that physics and
    // picture agree in shape.
    EXPECT_EQ(collider->sharedMesh, filter->mesh);

    // It stands on the ground at the root, popped up to full size, and the camera's ray through
    // a point of the stroke strikes its collider.
    const Engine::Core::Transform& self = result->GetTransform();
    EXPECT_NEAR(self.LocalScale().x, 1.0f, 1e-4f);
    const Engine::Rendering::Bounds& bounds = filter->mesh->GetBounds();
    // The bounds are in the mesh's own space, so their lowest corner is taken to world space
    // before its height is compared with the ground at y = 0.
    EXPECT_NEAR(self.TransformPoint(bounds.Min()).y, 0.0f, 1e-3f);
    // Multiplying by (1, 1, 0) keeps the x and y of the first vertex and moves it to z = 0 in the
    // mesh's own space; that point is then taken to world space as the target of the ray.
    const Vector3 on = self.TransformPoint(filter->mesh->vertices[0] * Vector3(1, 1, 0));
    const Engine::Rendering::Camera* camera = Engine::Rendering::Camera::Main();
    ASSERT_TRUE(camera);
    const Vector3 from = camera->GetTransform().Position();
    Engine::Physics::RayHit hit;
    // The direction is the target minus the camera's position, brought to length 1. Comparing the
    // collider that was hit shows that nothing else stands in the way.
    ASSERT_TRUE(Engine::Physics::Physics::Raycast(from, glm::normalize(on - from), hit));
    EXPECT_EQ(hit.collider, collider);
}

TEST_F(ExampleScenesTest, DrawToMeshWaitsForAStrokeAndRunsFromTheCommandLine) {
    Play("DrawToMesh", 1.0);
    const DrawCanvas* canvas = Find("Canvas").FindComponent<DrawCanvas>();
    EXPECT_FALSE(canvas->IsFinished());
    // With no stroke drawn, no result has been added under Drawings and the ink is still full.
    EXPECT_EQ(Find("Drawings").GetTransform().ChildCount(), 0u);
    EXPECT_EQ(TextOf("Canvas/InkBar/Percent"), "100%");
    // The live session is closed before RunAndDump starts a run of its own for the same scene.
    session.reset();

    Options options = Headless(4.0);
    options.scene = "DrawToMesh";
    options.inputFile = std::string(BRIGHTYARD_TEST_INPUT_DIR) + "/draw_stroke.json";
    const nlohmann::json dump = RunAndDump(options);
    const nlohmann::json& fields = Testing::Fields(
        dump["objects"], "Canvas", "Hollowpine::Scripts::Gameplay::Draw::DrawCanvas");
    EXPECT_TRUE(fields["_isFinished"].get<bool>());
    // The dump writes a reference to an object as its slash path from the root.
    EXPECT_EQ(fields["_result"], "Drawings/DrawnRibbon");
}

TEST_F(ExampleScenesTest, RopesHangAtTheirStretchLimitAndOneSwingsBehindItsAnchor) {
    LogCapture log;
    const json dump = RunDump("Rope", 3.0, log);
    const json& objects = dump["objects"];
    const std::string rope = "Brightyard::Utils::RopeController";
    const json& still = Fields(objects, "StillRope", rope)["allRopeSections"];
    ASSERT_EQ(still.size(), 7u);
    float length = 0.0f;
    for (size_t i = 1; i < still.size(); ++i)
        length += Distance(still[i]["pos"], still[i - 1]["pos"]);
    // Seven sections leave six gaps. A sum of 6.6 for a rope meant to be 6 long is a stretch of
    // ten percent, or 1.1 for each gap on average, and the log line checked at the end names the
    // same two lengths.
    EXPECT_NEAR(length, 6.6f, 1e-3f);
    // Section 0 is the end with the weight, and on the other rope section 6 is the one at the
    // anchor, so the list runs from the hanging end to the fixed one.
    EXPECT_NEAR(Distance(FindObject(objects, "StillWeight")->at("worldPosition"), still[0]["pos"]),
                0.0f, 1e-5f);

    const json& swing = Fields(objects, "SwingRope", rope)["allRopeSections"];
    ASSERT_EQ(swing.size(), 7u);
    const json& anchor = FindObject(objects, "SwingAnchor")->at("worldPosition");
    EXPECT_NEAR(Distance(swing[6]["pos"], anchor), 0.0f, 1e-5f);
    // A rope at rest under its anchor would have the same x at both ends; more than 0.2 between
    // them shows that the free end trails.
    EXPECT_GT(std::abs(swing[0]["pos"]["x"].get<float>() - anchor["x"].get<float>()), 0.2f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Wanted: 6 Actual: 6.6"));
}

TEST_F(ExampleScenesTest, SoftBodiesRestUntilPokedThenWobble) {
    // Counts the vertices whose velocity along x is not exactly 0. An untouched body has exact
    // zeros, so no tolerance is needed, but motion along y or z alone would not be counted.
    const auto moving = [](const json& vertices) {
        return std::count_if(vertices.begin(), vertices.end(),
                             [](const json& v) { return v["Velocity"]["x"].get<float>() != 0.0f; });
    };
    const std::string soft = "Hollowpine::Scripts::Gameplay::SoftBody";
    LogCapture log;
    const json before = RunDump("SoftBody", 0.4, log);  // the first poke comes at 0.5 s
    // This refers into before, which has to stay alive until the sizes are compared after the
    // second run.
    const json& resting = Fields(before["objects"], "Jelly", soft)["softBodyVertices"];
    ASSERT_FALSE(resting.empty());
    EXPECT_EQ(moving(resting), 0);

    // A second run from the start, not a continuation of the first. It goes on for 0.3 s after the
    // poke at 0.5 s, and the counter checked below shows that no other poke came in that time.
    const json after = RunDump("SoftBody", 0.8, log);
    const json& wobbling = Fields(after["objects"], "Jelly", soft)["softBodyVertices"];
    EXPECT_EQ(wobbling.size(), resting.size());
    // The poke sets the whole body moving, not just the vertices near the place it struck.
    EXPECT_EQ(moving(wobbling), static_cast<long>(wobbling.size()));
    EXPECT_EQ(Fields(after["objects"], "Jelly", "Hollowpine::Examples::PokeMotion")["_pokes"], 1);
}

TEST_F(ExampleScenesTest, CratesRainOnThePadAndGemsFillTheGridUntilItIsFull) {
    LogCapture log;
    const json dump = RunDump("Spawner", 4.5, log);
    const json& objects = dump["objects"];
    const json& spawner = Fields(objects, "CrateSpawner", "Hollowpine::Examples::CrateSpawner");
    EXPECT_EQ(spawner["SpawnedObjects"].size(), 8u);
    EXPECT_EQ(spawner["_spawnCount"], 0);
    const json& pad = Fields(objects, "Pad", "Hollowpine::Examples::TaskPad");
    EXPECT_TRUE(pad["_isTriggered"].get<bool>());
    EXPECT_GE(pad["_fired"].get<int>(), 4);

    const json& source = Fields(objects, "GemSource", "Hollowpine::Examples::GemSource");
    ASSERT_EQ(source["Slots"].size(), 6u);
    const json& at = FindObject(objects, "GemSource")->at("worldPosition");
    for (const json& slot : source["Slots"]) {
        // A slot holds the path of its gem, or null while it is empty. The null check has to come
        // first, because reading null as a string would throw.
        ASSERT_FALSE(slot["obj"].is_null());
        const json* gem = FindObject(objects, slot["obj"].get<std::string>());
        ASSERT_TRUE(gem) << slot["obj"];
        // Dropped on the navigation mesh around the source, not around the world origin.
        EXPECT_LT(Distance(gem->at("worldPosition"), at), 1.5f);
    }
    EXPECT_EQ(source["_created"], 6);
    // Six gems fill the six slots, and the next attempt finds no room and logs this. Exactly one
    // such line means that no further attempt is made in the rest of the run.
    EXPECT_EQ(log.Count(LogLevel::Warning, "Cannot create pickup, slots full!"), 1u);
}

TEST_F(ExampleScenesTest, TheSmallBehavioursEachLeaveTheirMark) {
    LogCapture log;
    // The run ends 0.4 s after the tower explodes, while the bricks are still high enough for the
    // height check below.
    const json dump = RunDump("WorldUtilities", 2.4, log);
    const json& objects = dump["objects"];
    EXPECT_EQ(FindObject(objects, "Tower"), nullptr);  // exploded at 2 s, the shell gone
    int bricks = 0;
    float highest = 0.0f;
    // This walks the top level of the dump and not the children nested in each object, so a brick
    // still attached to a parent would be missed and the count would fall short of six.
    for (const json& object : objects) {
        if (object["name"] != "Brick") continue;  // cut loose: at the scene's root now
        ++bricks;
        highest = std::max(highest, object["worldPosition"]["y"].get<float>());
    }
    EXPECT_EQ(bricks, 6);
    EXPECT_GT(highest, 2.0f);  // thrown up, the top of the tower stood at 1.25

    const json* grove = FindObject(objects, "Grove");
    ASSERT_TRUE(grove);
    std::vector<float> scales;
    for (const json& tree : grove->at("children"))
        scales.push_back(tree["transform"]["scale"]["x"].get<float>());
    // If the smallest and the largest scale differ, the trees are not all one size. The grove must
    // have children, because both iterators are read directly.
    EXPECT_NE(*std::min_element(scales.begin(), scales.end()),
              *std::max_element(scales.begin(), scales.end()));

    const json& line = Fields(objects, "Wire", "Engine::Rendering::LineRenderer");
    EXPECT_GT(line["positions"].size(), 20u);  // four markers, smoothed
    EXPECT_EQ(
        Fields(objects, "Wire", "Brightyard::Utils::CurvedLineRenderer")["_linePositions"].size(),
        4u);
    const json& lamp = Fields(objects, "Lamp", "Engine::Rendering::MeshRenderer");
    // A material shared from a file is dumped as its path, so any other value here means that the
    // lamp no longer uses the shared one.
    EXPECT_NE(lamp["materials"][0], "materials/examples/lamp.json");  // its own tinted copy
}

}  // namespace
}  // namespace Brightyard::App
