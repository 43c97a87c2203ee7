/*
 * Checks which UI objects lie under a screen point, in what order, and how presses there become
 * button clicks. The fixture creates a screen canvas at half scale; Square adds images and
 * HitNames reduces a raycast to object names, front to back. Press goes the longer way: it feeds a
 * mouse event to Input and runs a frame, so that the UIService added by the click test can act on
 * it. Points are in screen pixels while sizes and positions are in canvas units.
 */
#include "Engine/UI/UIRaycast.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/FadeGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectLayout.h"
#include "Engine/UI/UIService.h"

using namespace Engine::UI;
using Engine::Input::Input;
using Engine::Math::Vector2;

namespace {

class UIRaycastTest : public testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetScreenSize(540, 960);
        canvasObject = &runtime.ActiveScene().CreateObject("Canvas");
        canvasObject->AttachComponent<Canvas>();
    }
    // A square image `size` canvas units wide at an anchored position.
    Image& Square(const char* name, const Vector2& position, const float size,
                  Engine::Core::Object* parent = nullptr) {
        auto& object = runtime.ActiveScene().CreateObject(
            name, &(parent ? parent : canvasObject)->GetTransform());
        auto& rect = object.AttachComponent<RectLayout>();
        rect.sizeDelta = {size, size};
        rect.SetAnchoredPosition(position);
        return object.AttachComponent<Image>();
    }
    // The `hits` vector is reused between calls, so RaycastAll has to replace its contents: a
    // second query in a test expects only its own hits.
    std::vector<std::string> HitNames(const Vector2& point) {
        UIRaycast::RaycastAll(point, hits);
        std::vector<std::string> names;
        for (const auto& hit : hits)
            names.push_back(hit.object->Name());
        return names;
    }
    // The order matters: BeginFrame opens a new input frame, the button event is recorded in it,
    // and then the runtime frame lets services see it. A click therefore takes two calls, one down
    // and one up.
    void Press(const Vector2& at, const bool down) {
        Input::BeginFrame();
        Input::MouseButton(0, down, at);
        runtime.Frame(1.0f / 60.0f);
    }
    Engine::Core::Runtime runtime;
    Engine::Core::Object* canvasObject = nullptr;
    std::vector<RayHit> hits;
};

TEST_F(UIRaycastTest, ReturnsTargetsUnderThePointTopMostFirst) {
    Square("Back", {0, 0}, 400);
    Image& front = Square("Front", {0, 0}, 100);
    Square("Elsewhere", {300, 300}, 100);
    // Canvas units are half pixels here: the front square spans pixels 245..295 around 270.
    EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Front", "Back"}));
    // Pixel 300 is past the front square's edge at 295 but inside the back one, whose 400 units
    // cover pixels 170..370.
    EXPECT_EQ(HitNames({300, 480}), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(HitNames({10, 10}).empty());
    front.raycastTarget = false;
    EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Back"}));
    front.raycastTarget = true;
    front.GetObject().SetActive(false);
    EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Back"}));
}

TEST_F(UIRaycastTest, LaterAndHigherCanvasesWinAndGroupsCanStopHits) {
    Square("Low", {0, 0}, 100);
    auto& overlay = runtime.ActiveScene().CreateObject("Overlay");
    overlay.AttachComponent<Canvas>().sortingOrder = 5;
    Square("High", {0, 0}, 100, &overlay);
    // The higher sortingOrder puts the whole overlay in front, and hits from both canvases come
    // back in one list.
    EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"High", "Low"}));
    // The group sits on the overlay's root object, yet it takes the square below it out of the
    // results.
    overlay.AttachComponent<FadeGroup>().blocksRaycasts = false;
    EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Low"}));
}

TEST_F(UIRaycastTest, WorldCanvasesAreHitThroughTheMainCamera) {
    auto& camera = runtime.ActiveScene().CreateObject("Camera");
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.AttachComponent<Engine::Rendering::Camera>();
    auto& world = runtime.ActiveScene().CreateObject("WorldCanvas");
    world.AttachComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    world.AttachComponent<RectLayout>().sizeDelta = {100, 100};
    // 100 canvas units times 0.01 make a tile one world unit wide, centred on the camera's axis
    // ten units away. The middle of the screen hits it, while a point 220 pixels higher passes
    // above it.
    world.GetTransform().SetLocalScale(Engine::Math::Vector3{0.01f});  // one unit wide
    Square("Tile", {0, 0}, 100, &world);
    EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Tile"}));
    EXPECT_TRUE(HitNames({270, 700}).empty());
}

TEST_F(UIRaycastTest, ButtonsClickOnPressAndReleaseOverThemOnly) {
    runtime.AddService(std::make_unique<UIService>());
    Image& image = Square("Button", {0, 0}, 100);
    auto& button = image.GetObject().AttachComponent<Button>();
    // The label covers pixels 260..280 across, so a press at (270, 480) lands on it first and has
    // to be passed up to its parent's button.
    Square("Label", {0, 0}, 40, &image.GetObject());  // a child hit counts as the button
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    Press({270, 480}, true);
    // The press alone does not click; the count rises on the release.
    EXPECT_EQ(clicks, 0);
    Press({270, 480}, false);
    EXPECT_EQ(clicks, 1);
    Press({280, 490}, true);  // pressed over it, released away from it
    Press({10, 10}, false);
    EXPECT_EQ(clicks, 1);
    Press({10, 10}, true);  // pressed away, released over it
    Press({270, 480}, false);
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    Press({270, 480}, true);
    Press({270, 480}, false);
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    // The panel is a sibling of the button, not a child, so a hit on it is not passed on to the
    // button it covers.
    Square("Panel", {0, 0}, 300);  // drawn later, on top: it blocks the button
    Press({270, 480}, true);
    Press({270, 480}, false);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
