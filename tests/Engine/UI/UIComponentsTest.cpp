/*
 * Loads a small UI scene from JSON text and checks that it becomes working components: field
 * values, enum names, a sprite, a layout and a button bound to another object's method. The asset
 * root is set first because the image names a texture file; then the text is loaded into the
 * active scene and one frame is run, so that the canvas lays out before positions are read. Assets
 * and Input are static, so the test sets them up itself and clears the asset state at the end.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/ArcDisc.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectLayout.h"
#include "Engine/UI/Text.h"

using namespace Engine::UI;
using Engine::Data::Assets;

namespace {

TEST(UIComponentsTest, SceneFilesBuildTheCanvasAndBindButtonsToMethods) {
    Assets::SetRoot(BRIGHTYARD_ASSETS_DIR);
    Assets::Clear();
    Engine::Input::Input::Reset();
    Engine::Input::Input::SetScreenSize(540, 960);
    Engine::Core::Runtime runtime;
    std::string error;
    // Next names Canvas/Retry as its click target although Retry comes later in the text, so the
    // binding has to work for an object built after the button. The load is asserted, not just
    // expected, because the lookups below dereference what they find.
    ASSERT_TRUE(Engine::Data::SceneFiles::LoadText(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Engine::UI::Canvas", "fields": {"matchWidthOrHeight": 0}}],
         "children": [
            {"name": "Bar", "components": [
                {"type": "Engine::UI::RectLayout",
                 "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [200, 40], "anchoredPosition": [150, -50]}},
                {"type": "Engine::UI::Image",
                 "fields": {"sprite": "textures/panel.png", "type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.25}}]},
            {"name": "Label", "components": [
                {"type": "Engine::UI::RectLayout"},
                {"type": "Engine::UI::Text", "fields": {"text": "LEVEL 7", "fontSize": 48, "alignment": "UpperLeft", "color": "#FFCC00"}}]},
            {"name": "Ring", "components": [
                {"type": "Engine::UI::ArcDisc", "fields": {"radius": 60, "thickness": 12, "endAngle": 3.14159}}]},
            {"name": "Next", "components": [
                {"type": "Engine::UI::RectLayout"},
                {"type": "Engine::UI::Image"},
                {"type": "Engine::UI::Button", "fields": {"onClick": [{"target": "Canvas/Retry", "method": "Click"}]}}]},
            {"name": "Retry", "components": [{"type": "Engine::UI::Button"}]}
         ]}
    ]})",
                                                   "ui scene", runtime.ActiveScene(), &error))
        << error;
    runtime.Frame(1.0f / 60.0f);  // the canvas lays out at its start step
    auto& canvas = *runtime.ActiveScene().Find("Canvas");
    auto* bar = canvas.GetTransform().Find("Bar");
    // Anchored 150 units right of the top-left corner, at half scale: pixel (75, 935).
    EXPECT_EQ(bar->Position(), Engine::Math::Vector3(75, 960 - 25, 0));
    const auto* image = bar->GetObject().FindComponent<Image>();
    // The file gives enums as names and the fill amount as a plain field; both have to arrive in
    // the component, the amount readable through its getter.
    EXPECT_EQ(image->fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.25f);
    // A set sprite shows that the texture path was resolved against the asset root.
    ASSERT_TRUE(image->sprite);
    const auto* text = canvas.GetTransform().Find("Label")->GetObject().FindComponent<Text>();
    EXPECT_EQ(text->GetText(), "LEVEL 7");
    EXPECT_EQ(text->alignment, TextAnchor::UpperLeft);
    EXPECT_FLOAT_EQ(
        canvas.GetTransform().Find("Ring")->GetObject().FindComponent<ArcDisc>()->endAngle,
        3.14159f);

    // The click passes through two buttons: Next invokes the bound Click method on Retry, and that
    // runs the listener added here. One click must therefore count exactly once.
    int retries = 0;
    canvas.GetTransform().Find("Retry")->GetObject().FindComponent<Button>()->AddListener(
        [&] { ++retries; });
    canvas.GetTransform().Find("Next")->GetObject().FindComponent<Button>()->Click();
    EXPECT_EQ(retries, 1);
    // Leave neither cached assets nor this root behind for tests that run later in the same
    // process.
    Assets::Clear();
    Assets::SetRoot({});
}

}  // namespace
