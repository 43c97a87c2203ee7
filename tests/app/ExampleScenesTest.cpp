// The kit's example scenes, opened as `brightyard --scene NAME` opens them and played headless:
// each shows its feature at work with nothing but its own data (and, for drawing, a scripted
// stroke through the pointer).
#include <gtest/gtest.h>

#include <algorithm>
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
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Hollowpine/Scripts/Data/CameraStateData.h"
#include "Hollowpine/Scripts/Data/DrawMeshTemplateData.h"
#include "Hollowpine/Scripts/Examples/SolidDrawResult.h"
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
using Hollowpine::Scripts::Gameplay::Camera::CameraScript;
using Hollowpine::Scripts::Gameplay::Draw::DrawCanvas;

class ExampleScenesTest : public Testing::PlayTest {
protected:
    void TearDown() override {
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
        ASSERT_TRUE(Session::LoadInput(options, script));
        session = std::make_unique<Session>(options);
        const Engine::Math::Vector2Int screen = script.ScreenSize();
        Engine::Input::Input::SetScreenSize(screen.x, screen.y);
        ASSERT_TRUE(session->Start());
        PlayHeadless(*session, script, options, each);
    }
    // The object at a slash path from a root, shown or hidden.
    Object& Find(const std::string& path) const {
        const size_t slash = path.find('/');
        const std::string rootName = path.substr(0, slash);
        for (const auto& object : session->Runtime().ActiveScene().Objects()) {
            if (object->GetTransform().Parent() || object->Name() != rootName) continue;
            if (slash == std::string::npos) return *object;
            Engine::Core::Transform* found = object->GetTransform().Find(path.substr(slash + 1));
            if (found) return found->GetObject();
        }
        ADD_FAILURE() << "no object at " << path;
        throw std::runtime_error(path);
    }
    std::string TextOf(const std::string& path) const {
        return Find(path).GetComponent<Engine::UI::Text>()->GetText();
    }
    static void ExpectNoErrors(const Engine::Platform::LogCapture& log) {
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, Engine::Platform::LogLevel::Error) << line.text;
    }

    Engine::Input::ScriptedInput script;
    std::unique_ptr<Session> session;
};

TEST_F(ExampleScenesTest, TheSceneListOffersEveryExample) {
    const std::vector<std::string> names = Session::SceneNames();
    for (const char* example : {"CameraRig", "DrawToMesh", "LevelHud"})
        EXPECT_NE(std::find(names.begin(), names.end(), example), names.end()) << example;
}

TEST_F(ExampleScenesTest, CameraRigFitsTheSwingingBoxesAndShakesEveryThreeSeconds) {
    Engine::Platform::LogCapture log;
    CameraScript* rig = nullptr;
    float narrowest = 180.0f, widest = 0.0f;
    float largestShake = 0.0f, offBetweenShakes = 0.0f;
    const Engine::Math::Quaternion rest = Engine::Math::Euler({35, 0, 0});
    Play("CameraRig", 9.0, "", [&](const double t) {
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
        if (t > 3.05 && t < 3.5) largestShake = std::max(largestShake, off);
        if (t > 3.7 && t < 5.9) offBetweenShakes = std::max(offBetweenShakes, off);
    });
    ExpectNoErrors(log);
    ASSERT_TRUE(rig);
    ASSERT_TRUE(rig->CameraState());
    EXPECT_EQ(rig->CameraState()->AssetName(), "Fit");
    EXPECT_TRUE(rig->IsStateChanged());
    const Engine::Core::Transform& lens = rig->Camera()->GetTransform();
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
    EXPECT_EQ(TextOf("Canvas/LevelProgress/Percent"), "30%");
    EXPECT_EQ(TextOf("Canvas/Progress/Percent"), "30%");
    EXPECT_FLOAT_EQ(
        Find("Canvas/LevelProgress/Fill").GetComponent<Engine::UI::Image>()->FillAmount(), 0.3f);
    EXPECT_EQ(TextOf("Canvas/Count/Value"), "3");
    EXPECT_EQ(TextOf("Canvas/Fps"), "(540 x 960) FPS: 61");  // 60 / (1 - 0.9^66), rounded up

    session.reset();
    Play("LevelHud", 0.35 * 12 + 0.32);  // two beats into level 2, the bar's glide done
    EXPECT_EQ(TextOf("Canvas/LevelBar/Label"), "LEVEL 2");
    EXPECT_EQ(TextOf("Canvas/LevelProgress/Current/Label"), "2");
    EXPECT_EQ(TextOf("Canvas/LevelProgress/Next/Label"), "3");
    EXPECT_EQ(TextOf("Canvas/Progress/Percent"), "10%");
    EXPECT_NEAR(Find("Canvas/Progress/Fill").GetComponent<Engine::UI::Image>()->FillAmount(), 0.1f,
                1e-4f);
    EXPECT_EQ(TextOf("Canvas/Count/Value"), "12");
    EXPECT_EQ(TextOf("Canvas/Fps"), "(540 x 960) FPS: 60");  // settled

    // The count hangs above the crate on screen; the tap hint circles its anchor.
    const Vector3 crate = Find("Crate").GetTransform().Position();
    const Vector3 seen =
        CameraScript::Instance()->Camera()->WorldToScreenPoint(crate + Vector3{0, 1.4f, 0});
    const Vector3 label = Find("Canvas/Count").GetTransform().Position();
    EXPECT_LT(glm::distance(glm::vec2(label), glm::vec2(seen)), 15.0f);
    const Object& marker = Find("Canvas/TapHint/Marker");
    EXPECT_NEAR(glm::length(marker.GetComponent<Engine::UI::RectTransform>()->AnchoredPosition()),
                100.0f, 1e-2f);
    EXPECT_GT(marker.GetComponent<Hollowpine::Scripts::UI::Gesture::TapGestureRotation>()->degree,
              0.0f);
}

TEST_F(ExampleScenesTest, DrawToMeshTurnsTheScriptedStrokeIntoASolidRibbonInTheWorld) {
    Engine::Platform::LogCapture log;
    Play("DrawToMesh", 4.0, "draw_stroke.json");
    ExpectNoErrors(log);
    Object& canvasObject = Find("Canvas");
    const DrawCanvas* canvas = canvasObject.GetComponent<DrawCanvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->IsFinished());
    EXPECT_FALSE(canvasObject.ActiveSelf());  // faded out by "Disappear"
    const int points = canvas->PointCount();
    EXPECT_GE(points, 24);
    EXPECT_LE(points, 129);

    auto* result = dynamic_cast<Hollowpine::Scripts::Examples::SolidDrawResult*>(canvas->Result());
    ASSERT_TRUE(result);
    EXPECT_EQ(&result->GetTransform().Parent()->GetObject(), &Find("Drawings"));
    ASSERT_TRUE(result->templateData);
    EXPECT_EQ(result->templateData->points.size(), static_cast<size_t>(points));
    const auto* filter = result->GetObject().GetComponent<Engine::Rendering::MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    EXPECT_EQ(filter->mesh->vertices.size(), static_cast<size_t>(8 * points));
    const auto* collider = result->GetObject().GetComponent<Engine::Physics::MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->sharedMesh, filter->mesh);

    // It stands on the ground at the root, popped up to full size, and the camera's ray through
    // a point of the stroke strikes its collider.
    const Engine::Core::Transform& self = result->GetTransform();
    EXPECT_NEAR(self.LocalScale().x, 1.0f, 1e-4f);
    const Engine::Rendering::Bounds& bounds = filter->mesh->GetBounds();
    EXPECT_NEAR(self.TransformPoint(bounds.Min()).y, 0.0f, 1e-3f);
    const Vector3 on = self.TransformPoint(filter->mesh->vertices[0] * Vector3(1, 1, 0));
    const Engine::Rendering::Camera* camera = Engine::Rendering::Camera::Main();
    ASSERT_TRUE(camera);
    const Vector3 from = camera->GetTransform().Position();
    Engine::Physics::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Physics::Raycast(from, glm::normalize(on - from), hit));
    EXPECT_EQ(hit.collider, collider);
}

TEST_F(ExampleScenesTest, DrawToMeshWaitsForAStrokeAndRunsFromTheCommandLine) {
    Play("DrawToMesh", 1.0);
    const DrawCanvas* canvas = Find("Canvas").GetComponent<DrawCanvas>();
    EXPECT_FALSE(canvas->IsFinished());
    EXPECT_EQ(Find("Drawings").GetTransform().ChildCount(), 0u);
    EXPECT_EQ(TextOf("Canvas/InkBar/Percent"), "100%");
    session.reset();

    Options options = Headless(4.0);
    options.scene = "DrawToMesh";
    options.inputFile = std::string(BRIGHTYARD_TEST_INPUT_DIR) + "/draw_stroke.json";
    const nlohmann::json dump = RunAndDump(options);
    const nlohmann::json& fields = Testing::Fields(
        dump["objects"], "Canvas", "Hollowpine::Scripts::Gameplay::Draw::DrawCanvas");
    EXPECT_TRUE(fields["_isFinished"].get<bool>());
    EXPECT_EQ(fields["_result"], "Drawings/DrawnRibbon");
}

}  // namespace
}  // namespace Brightyard::App
