/*
 * Checks how a RectLayout turns anchors, pivot, size and anchored position into a transform under
 * a scaled Canvas. The fixture sets a 540 x 960 screen and creates the canvas; Element then adds
 * rectangles below it. Tests set the layout fields, run the canvas's UpdateLayout where a
 * placement pass is needed, and compare world positions in pixels with anchored positions in
 * canvas units. The screen size is static Input state, so SetUp sets it anew for each test.
 */
#include "Engine/UI/RectLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"

using namespace Engine::UI;
using Engine::Math::Vector2;
using Engine::Math::Vector3;
using Engine::Rendering::Rect;

namespace {

class RectLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Input::Input::Reset();
        Engine::Input::Input::SetScreenSize(540, 960);
        auto& object = runtime.ActiveScene().CreateObject("Canvas");
        canvas = &object.AttachComponent<Canvas>();
    }
    // Without a parent the element goes directly under the canvas. The reference stays owned by
    // the scene's object, so tests do not free it.
    RectLayout& Element(const char* name, Engine::Core::Transform* parent = nullptr) {
        auto& object =
            runtime.ActiveScene().CreateObject(name, parent ? parent : &canvas->GetTransform());
        return object.AttachComponent<RectLayout>();
    }
    Engine::Core::Runtime runtime;
    Canvas* canvas = nullptr;
};

TEST_F(RectLayoutTest, ScreenCanvasScalesTheReferenceResolutionToTheWindow) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);  // 540 x 960 is half of 1080 x 1920
    EXPECT_EQ(canvas->ScreenLocalRect(), (Rect{-540, -960, 1080, 1920}));
    // The width now asks for 1080 / 1080 = 1 and the height for 960 / 1920 = 0.5. Matching 0 takes
    // the width, 1 the height, and 0.5 their geometric mean, sqrt(1 * 0.5) = 0.707, not the
    // average 0.75.
    Engine::Input::Input::SetScreenSize(1080, 960);
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), std::sqrt(0.5f));
}

TEST_F(RectLayoutTest, AnchoredPositionsAreScreenPixelsThroughTheCanvasScale) {
    auto& centred = Element("Centred");
    centred.SetAnchoredPosition({100, -200});
    canvas->UpdateLayout();
    EXPECT_EQ(centred.GetTransform().Position(), Vector3(270 + 50, 480 - 100, 0));

    auto& corner = Element("TopRight");
    corner.anchorMin = corner.anchorMax = {1, 1};
    corner.pivot = {1, 1};
    corner.sizeDelta = {200, 100};
    corner.SetAnchoredPosition({-20, -20});
    // Index 0 is the bottom left corner and index 2 the top right. At scale 0.5 the 200 x 100
    // element covers 100 x 50 pixels, from (430, 900) to (530, 950).
    Vector3 corners[4];
    corner.GetWorldCorners(corners);
    EXPECT_EQ(corners[2], Vector3(540 - 10, 960 - 10, 0));  // top right, 20 units in
    EXPECT_EQ(corners[0], Vector3(540 - 110, 960 - 60, 0));

    // Code may also place an element by its world position, in pixels.
    centred.GetTransform().SetPosition({10, 20, 0});
    // The way back divides by the scale: (10 - 270) / 0.5 = -520 and (20 - 480) / 0.5 = -920.
    EXPECT_EQ(centred.AnchoredPosition(), Vector2(-520, -920));
}

TEST_F(RectLayoutTest, StretchedAnchorsFollowTheParentAndResizesKeepAnchoredPositions) {
    auto& panel = Element("Panel");
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 0.5f};
    panel.sizeDelta = {-100, 0};
    // Where the anchors are apart, sizeDelta is added to the span between them: 1080 - 100 = 980
    // wide and 1920 * 0.5 + 0 = 960 high.
    EXPECT_EQ(panel.Size(), Vector2(980, 960));
    auto& child = Element("Child", &panel.GetTransform());
    child.anchorMin = child.anchorMax = {0, 1};
    child.SetAnchoredPosition({50, -50});
    panel.SetAnchoredPosition({0, 0});
    canvas->UpdateLayout();
    EXPECT_EQ(child.AnchoredPosition(), Vector2(50, -50));
    const Vector3 before = child.GetTransform().Position();
    // The panel's top-left corner is 490 units left of and 480 above its centre (270, 240).
    EXPECT_EQ(before, Vector3(270 + (-490 + 50) * 0.5f, 240 + (480 - 50) * 0.5f, 0));

    // Doubling the screen doubles the scale while the anchored positions stay as set, so the child
    // moves from pixel (50, 455) to (100, 910).
    Engine::Input::Input::SetScreenSize(1080, 1920);
    canvas->UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(panel.AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(child.AnchoredPosition(), Vector2(50, -50));
    EXPECT_EQ(child.GetTransform().Position(), Vector3(100, 960 - 50, 0));
}

TEST_F(RectLayoutTest, TheLayoutPassPlacesADeepTreeAsEachElementWouldOnItsOwn) {
    auto& panel = Element("Panel");
    panel.anchorMin = {0.1f, 0.2f};
    panel.anchorMax = {0.9f, 0.6f};
    auto& row = Element("Row", &panel.GetTransform());
    row.anchorMin = {0, 0.5f};
    row.anchorMax = {1, 1};
    row.sizeDelta = {-40, -10};
    auto& plain = runtime.ActiveScene().CreateObject("NoRect", &row.GetTransform());
    auto& cell = Element("Cell", &row.GetTransform());
    cell.anchorMin = cell.anchorMax = {1, 0};
    cell.pivot = {1, 0};
    // An object without a RectLayout sits between this element and Row, which tests that the pass
    // still reaches rectangles below such a gap.
    auto& loose = Element("Loose", &plain.GetTransform());  // its parent has no rectangle
    const std::vector<RectLayout*> elements{&panel, &row, &cell, &loose};
    for (RectLayout* element : elements)
        element->SetAnchoredPosition({7, -3});
    // The two screens differ in shape as well as size, so the canvas changes its proportions in
    // units and the stretched anchors have to be measured again.
    for (const Engine::Math::IntVector2 screen :
         {Engine::Math::IntVector2{1080, 1920}, {720, 1000}}) {
        Engine::Input::Input::SetScreenSize(screen.x, screen.y);
        canvas->UpdateLayout();
        for (RectLayout* element : elements) {
            // Keep the result of the pass before FollowParent writes the position again. The
            // comparison is exact, so both routes have to arrive at the same floats.
            const Vector3 placed = element->GetTransform().LocalPosition();
            element->FollowParent();  // measured on its own, from the top
            EXPECT_EQ(element->GetTransform().LocalPosition(), placed)
                << element->GetObject().Name();
            EXPECT_EQ(element->AnchoredPosition(), Vector2(7, -3)) << element->GetObject().Name();
        }
    }
}

}  // namespace
