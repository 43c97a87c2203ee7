/*
 * Plays mouse strokes against a drawing canvas and checks which moves become points, when a stroke
 * is erased, and when it turns into a mesh object. SetUp builds the canvas, its areas, line, ink
 * bar and result root; Press, Move and Release then feed one input event and run one frame, so the
 * canvas sees the events one by one. A stroke runs from press through moves to release, and a
 * release with enough points finishes the canvas for good. Tests read the outcome from the canvas,
 * the ink bar and the objects found under the root.
 */
#include "Hollowpine/Scripts/Gameplay/Draw/DrawCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/Json.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/MeshSource.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectLayout.h"
#include "Hollowpine/Scripts/Data/DrawMeshTemplateData.h"
#include "Hollowpine/Scripts/Gameplay/Draw/DrawResult.h"
#include "Hollowpine/Scripts/Interfaces/IDrawableGame.h"
#include "Hollowpine/Scripts/Manager/BaseGameManager.h"
#include "Hollowpine/Scripts/UI/Game/ProgressBar.h"

// What the test prefab's copy carries: a result with nothing of its own.
namespace Hollowpine::Scripts::Gameplay::Draw::Testing {
class Drawn : public DrawResult {};
}  // namespace Hollowpine::Scripts::Gameplay::Draw::Testing
// The prefab text in SetUp names its component by this full name, so the two have to agree; a
// class in the unnamed namespace below would have no such name to give.
ENGINE_COMPONENT(Hollowpine::Scripts::Gameplay::Draw::Testing::Drawn);

namespace Hollowpine::Scripts::Gameplay::Draw {
namespace {

using Engine::Input::Input;
using Engine::Math::Vector2;
using Engine::Math::Vector3;

constexpr float Step = 1.0f / 60.0f;

// A parse error is reported with EXPECT because ASSERT needs a function that returns void; the
// prefab is built either way and takes over the document.
std::shared_ptr<const Engine::Data::Prefab> PrefabOf(const std::string& json) {
    auto document = std::make_unique<Engine::Data::JsonDocument>();
    std::string error;
    EXPECT_TRUE(Engine::Data::ParseJson(json, *document, error)) << error;
    return std::make_shared<const Engine::Data::Prefab>("Drawn.json", std::move(document));
}

// Both a game manager and a listener for drawings, so a finished result can reach it. It keeps the
// last result it was told of, and null means it has heard nothing.
class Game : public Manager::BaseGameManager, public Interfaces::IDrawableGame {
public:
    void OnInitialize() override {}
    void OnLateInitialize() override {}
    void OnDrawFinished(DrawResult& drawResult) override { heard = &drawResult; }
    DrawResult* heard = nullptr;
};

// A 540 x 960 screen (half a canvas unit a pixel); the draw area is its lower half (pixels y
// 0..480), the start area the square of pixels 200..300 inside it.
class DrawCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is static and outlives the fixture, so a button left down by one test would
        // otherwise still be down in the next.
        Input::Reset();
        Input::SetScreenSize(540, 960);
        Engine::Core::Scene& scene = runtime.ActiveScene();
        // The batch lasts to the end of SetUp, so the canvas has its fields before its start-up
        // work runs, as in a scene load. The ink bar, for one, is assigned well after the canvas
        // is attached.
        Engine::Core::Scene::Batch batch(scene);
        Engine::Core::Object& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AttachComponent<Engine::UI::Canvas>();
        animator = &canvasObject.AttachComponent<Engine::Animation::Animator>();
        // Anchors that span the lower half with no extra size make the rectangle follow the
        // screen.
        drawArea = &Area("DrawArea", canvasObject, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
        // Both anchors are in the corner, so position and size are plain canvas units. Two of them
        // make a pixel here: 400 to 600 units are pixels 200 to 300.
        startArea = &Area("StartArea", canvasObject, {0, 0}, {0, 0}, {200, 200}, {400, 400});
        line = &scene.CreateObject("Line", &canvasObject.GetTransform())
                    .AttachComponent<Engine::Rendering::LineRenderer>();
        Engine::Core::Object& bar = scene.CreateObject("InkBar", &canvasObject.GetTransform());
        fill = &bar.AttachComponent<Engine::UI::Image>();
        // Keeps the bar's image from catching a press meant for the areas.
        fill->raycastTarget = false;
        ink = &bar.AttachComponent<UI::Game::ProgressBar>();
        ink->progressImage = fill;
        root = &scene.CreateObject("Drawings").GetTransform();
        root->SetPosition({0, 0, 20});
        canvas = &canvasObject.AttachComponent<DrawCanvas>();
        // The prefab brings no collider; the one that a later test finds on the result is added
        // while the mesh is built.
        canvas->drawResultPrefab = PrefabOf(R"({"name": "Drawn", "components": [
            {"type": "Engine::Rendering::MeshSource"},
            {"type": "Engine::Rendering::MeshRenderer"},
            {"type": "Hollowpine::Scripts::Gameplay::Draw::Testing::Drawn"}]})");
        canvas->_drawResultTargetRoot = root;
        canvas->_drawArea = drawArea;
        canvas->_drawStartArea = startArea;
        canvas->_lineRenderer = line;
        canvas->progressBar = ink;
        canvas->widthMultiply = 0.125f;
    }
    // With the pivot at the lower left, the position given is that corner's offset from the
    // anchors. The image gives pointer hits something to land on.
    Engine::UI::RectLayout& Area(const char* name, Engine::Core::Object& parent,
                                 const Vector2& anchorMin, const Vector2& anchorMax,
                                 const Vector2& size, const Vector2& position) {
        Engine::Core::Object& object =
            runtime.ActiveScene().CreateObject(name, &parent.GetTransform());
        auto& rect = object.AttachComponent<Engine::UI::RectLayout>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = {0, 0};
        rect.sizeDelta = size;
        rect.SetAnchoredPosition(position);
        object.AttachComponent<Engine::UI::Image>();
        return rect;
    }
    void Frame() { runtime.Frame(Step); }
    // BeginFrame comes before the event so that the press belongs to the frame run right after it.
    // Move and Release keep the same order.
    void Press(const Vector2& at) {
        Input::BeginFrame();
        Input::MouseButton(0, true, at);
        Frame();
    }
    void Move(const Vector2& to) {
        Input::BeginFrame();
        Input::MouseMove(to);
        Frame();
    }
    void Release() {
        Input::BeginFrame();
        Input::MouseButton(0, false, Input::MousePosition());
        Frame();
    }
    // A press at `from`, then `moves` moves of `step` pixels, each far enough for a point.
    void Drag(const Vector2& from, const int moves, const Vector2& step = {10, 0}) {
        // The press adds no point of its own, so a drag normally yields as many points as it has
        // moves.
        Press(from);
        for (int i = 1; i <= moves; ++i)
            Move(from + step * static_cast<float>(i));
    }
    // Searches the hierarchy instead of asking the canvas, so a stray or doubled result would show
    // up too.
    std::vector<DrawResult*> Results() const {
        std::vector<DrawResult*> found;
        root->GetObject().FindComponentsInSubtree(found);
        return found;
    }

    Engine::Core::Runtime runtime;
    // Registered while the members are initialised, and so before SetUp creates components that
    // might use it.
    Engine::Tween::TweenManager& tweens =
        runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
    DrawCanvas* canvas = nullptr;
    Engine::UI::RectLayout* drawArea = nullptr;
    Engine::UI::RectLayout* startArea = nullptr;
    Engine::Rendering::LineRenderer* line = nullptr;
    Engine::UI::Image* fill = nullptr;
    UI::Game::ProgressBar* ink = nullptr;
    Engine::Animation::Animator* animator = nullptr;
    Engine::Core::Transform* root = nullptr;
};

// The default minimum is 24 points, so the two strokes sit on either side of it. The first also
// shows that a rejected stroke leaves the canvas ready for another.
TEST_F(DrawCanvasTest, TwentyThreePointsAreErasedAndTwentyFourBecomeASolidResult) {
    Drag({20, 100}, 23);
    EXPECT_TRUE(canvas->IsDrawing());
    EXPECT_EQ(canvas->PointCount(), 23);
    Release();
    EXPECT_EQ(canvas->PointCount(), 0);
    EXPECT_FALSE(canvas->IsDrawing());
    EXPECT_FALSE(canvas->IsFinished());
    EXPECT_TRUE(Results().empty());

    Drag({20, 300}, 24);
    EXPECT_EQ(canvas->PointCount(), 24);
    // Still unset after a rejected stroke and a full one not yet released: the trigger belongs to
    // the finish.
    EXPECT_FALSE(animator->GetTrigger(Engine::Animation::Animator::StringToHash("Disappear")));
    Release();
    EXPECT_TRUE(canvas->IsFinished());
    EXPECT_FALSE(canvas->IsDrawing());
    ASSERT_EQ(Results().size(), 1u);
    DrawResult* result = Results()[0];
    EXPECT_EQ(canvas->Result(), result);
    EXPECT_EQ(result->GetTransform().Parent(), root);
    ASSERT_TRUE(result->templateData);
    const Data::DrawMeshTemplateData& made = *result->templateData;
    ASSERT_EQ(made.points.size(), 24u);
    EXPECT_EQ(made.points.front(), Vector3(30, 300, -1));  // the first move, not the press
    EXPECT_EQ(made.points.back(), Vector3(260, 300, -1));
    EXPECT_EQ(made.options.PivotPosition, made.points.front());
    EXPECT_EQ(made.options.WidthMultiply, 0.125f);
    EXPECT_EQ(made.options.SkipStep, 1);
    const auto* filter = result->GetObject().FindComponent<Engine::Rendering::MeshSource>();
    ASSERT_TRUE(filter && filter->mesh);
    // The ribbon has 8 vertices a point, 192 in all.
    EXPECT_EQ(filter->mesh->vertices.size(), 24u * 8);
    const auto* collider = result->GetObject().FindComponent<Engine::Physics::MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_EQ(collider->sharedMesh, filter->mesh);
    EXPECT_TRUE(animator->GetTrigger(Engine::Animation::Animator::StringToHash("Disappear")));
}

TEST_F(DrawCanvasTest, PointsKeepTheirSpacingEvenAcrossAnErasedStroke) {
    Press({100, 100});
    // From 103, the moves to 106 and 109 are 3 and 6 pixels on and are skipped; 112 is 9 on and
    // counts; 115 and 118 are again 3 and 6 from that.
    for (const float x : {103.0f, 106.0f, 109.0f, 112.0f, 115.0f, 118.0f})
        Move({x, 100});
    // The first point is far from where the last stroke left off (the origin); after it, only
    // a move 8 pixels on from the last point is one.
    ASSERT_EQ(canvas->PointCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3(103, 100, -1));
    EXPECT_EQ(line->GetPosition(1), Vector3(112, 100, -1));
    Release();  // too short: erased

    // The last recorded point stays the reference for the next stroke's first point.
    Press({112, 100});
    // 5 pixels from the erased stroke's last point at 112, so still too close.
    Move({117, 100});
    EXPECT_EQ(canvas->PointCount(), 0);
    // Exactly 8 pixels from 112, which shows that the spacing itself is enough.
    Move({120, 100});
    EXPECT_EQ(canvas->PointCount(), 1);
}

TEST_F(DrawCanvasTest, TheCapTakesOneMorePointAndTheInkBarRunsDry) {
    EXPECT_FLOAT_EQ(ink->Progress(), 1.0f);  // refreshed when the canvas was created
    Press({10, 10});
    for (int i = 1; i <= 140; ++i) {
        // The zigzag between heights 10 and 400 keeps the moves far apart while x creeps from 13
        // to 430, so 140 of them fit inside the draw area.
        Move({10.0f + 3.0f * static_cast<float>(i), i % 2 ? 400.0f : 10.0f});
        EXPECT_EQ(canvas->PointCount(), std::min(i, 129)) << "move " << i;
        // Against a cap of 128, 64 points leave half the ink. Point 129 would take the bar below
        // zero, so it has to be held at 0.
        if (i == 64) {
            EXPECT_FLOAT_EQ(ink->Progress(), 0.5f);
        }
        if (i >= 128) {
            EXPECT_FLOAT_EQ(ink->Progress(), 0.0f) << "move " << i;
        }
    }
}

TEST_F(DrawCanvasTest, WithoutACapThereIsNoLimitAndNoInkBar) {
    canvas->maxPoint = 0;
    // A marker value that shows whether the stroke touches the bar: with a cap of 0 there is no
    // share of ink to work out, and the bar must be left alone.
    ink->SetProgress(0.42f);
    Press({10, 10});
    for (int i = 1; i <= 200; ++i)
        Move({10.0f + 2.0f * static_cast<float>(i), i % 2 ? 400.0f : 10.0f});
    EXPECT_EQ(canvas->PointCount(), 200);
    EXPECT_FLOAT_EQ(ink->Progress(), 0.42f);
}

TEST_F(DrawCanvasTest, LeavingBothAreasErasesTheStrokeUntilANewPress) {
    Drag({20, 100}, 10);
    EXPECT_FLOAT_EQ(ink->Progress(), 1.0f - 10.0f / 128.0f);
    Move({130, 700});  // above the draw area
    EXPECT_EQ(canvas->PointCount(), 0);
    EXPECT_FALSE(canvas->IsDrawing());
    EXPECT_FLOAT_EQ(ink->Progress(), 1.0f);
    // Positions inside the draw area and far enough apart to count, were a stroke under way. The
    // button was never released, so none may begin.
    for (int i = 1; i <= 30; ++i)
        Move({130.0f + 10.0f * static_cast<float>(i % 20), 200});  // back, still held
    EXPECT_EQ(canvas->PointCount(), 0);
    Release();
    EXPECT_FALSE(canvas->IsFinished());
    Drag({20, 100}, 30);
    EXPECT_EQ(canvas->PointCount(), 30);
}

TEST_F(DrawCanvasTest, AFinishedCanvasIgnoresPressesAndDrags) {
    Drag({20, 100}, 30);
    Release();
    ASSERT_TRUE(canvas->IsFinished());
    // The finished stroke keeps its points, which gives a count to compare after the second drag.
    const int points = canvas->PointCount();
    Drag({20, 300}, 40);
    Release();
    EXPECT_EQ(canvas->PointCount(), points);
    EXPECT_FALSE(canvas->IsDrawing());
    EXPECT_EQ(Results().size(), 1u);
}

TEST_F(DrawCanvasTest, AStartAreaIsWhereAStrokeMustBeginWithoutOneTheDrawArea) {
    Press({20, 800});  // outside every area
    EXPECT_FALSE(canvas->IsDrawing());
    Release();
    Press({400, 300});  // in the draw area: with no start area in use, a stroke begins
    EXPECT_TRUE(canvas->IsDrawing());
    // A release without moves leaves no points, so the canvas is not finished and can be pressed
    // again.
    Release();

    canvas->_hasDrawStartArea = true;
    Press({400, 300});  // the draw area no longer begins one
    EXPECT_FALSE(canvas->IsDrawing());
    Release();
    Press({250, 250});  // the start area, 200..300 pixels
    EXPECT_TRUE(canvas->IsDrawing());
    Move({260, 260});
    // Below the start area but inside the draw area: the start area limits where a stroke begins,
    // not where it goes on.
    Move({260, 100});  // continuing into the draw area
    EXPECT_EQ(canvas->PointCount(), 2);

    // Asked for but not set: the draw area serves, as it would with none.
    Release();
    // The flag stays true while the area is null. The two points just released were too few to
    // finish the canvas, so this press can still begin a stroke.
    canvas->_drawStartArea = nullptr;
    Press({400, 100});
    EXPECT_TRUE(canvas->IsDrawing());
}

TEST_F(DrawCanvasTest, TheGameManagerHearsOfTheResultWhenItListens) {
    // Nothing here hands the game to the canvas, which has to find the manager in the scene by
    // itself.
    Game& game = runtime.ActiveScene().CreateObject("Game").AttachComponent<Game>();
    Drag({20, 100}, 30);
    Release();
    ASSERT_EQ(Results().size(), 1u);
    EXPECT_EQ(game.heard, Results()[0]);
}

TEST_F(DrawCanvasTest, AResultPrefabWithoutADrawResultIsReportedAndMakesNothing) {
    Engine::Platform::LogCapture log;
    canvas->drawResultPrefab = PrefabOf(R"({"name": "Empty"})");
    Drag({20, 100}, 30);
    Release();
    // Destruction takes effect with a frame, so a copy that was made and then discarded has left
    // the root before its children are counted.
    Frame();
    EXPECT_TRUE(canvas->IsFinished());
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "carries no DrawResult"));
    EXPECT_EQ(root->ChildCount(), 0u);
    EXPECT_FALSE(canvas->Result());
}

TEST_F(DrawCanvasTest, NoResultPrefabIsReportedAndMakesNothing) {
    Engine::Platform::LogCapture log;
    canvas->drawResultPrefab = nullptr;
    Drag({20, 100}, 30);
    Release();
    // The canvas counts as finished even though no result could be made, so a bad set-up does not
    // invite another stroke.
    EXPECT_TRUE(canvas->IsFinished());
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "drawResultPrefab is not set"));
    EXPECT_EQ(root->ChildCount(), 0u);
}

// The mesh is pivoted on the stroke's first point, so a press and release without a move cannot
// finish the canvas, whatever the minimum says. A single point is enough.
TEST_F(DrawCanvasTest, AMinimumOfZeroStillNeedsAPointToPivotOn) {
    canvas->minNeedPoint = 0;
    Press({20, 100});
    Release();
    EXPECT_FALSE(canvas->IsFinished());
    Drag({20, 100}, 1);
    Release();
    EXPECT_TRUE(canvas->IsFinished());
    ASSERT_EQ(Results().size(), 1u);
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::Draw
