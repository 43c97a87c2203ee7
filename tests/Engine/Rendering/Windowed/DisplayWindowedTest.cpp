// The display's resolution beside a window of another size (ctest's Xvfb screen is
// 1024 x 1024): what the frame-rate label prints is the display's, not the window's.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Display.h"
#include "Engine/Rendering/Window.h"
#include "Engine/UI/Text.h"
#include "Hollowpine/Scripts/UI/Debug/UIFps.h"

namespace {

TEST(DisplayWindowedTest, TheFrameRateLabelShowsTheDisplaysResolutionNotTheWindowsSize) {
    EXPECT_FALSE(Engine::Platform::Display::Resolution().has_value());  // no video system yet
    Engine::Rendering::Window window;
    std::string error;
    ASSERT_TRUE(window.Open("Display test", 300, 400, false, error)) << error;
    const Engine::Math::IntVector2 size = window.DrawableSize();
    ASSERT_EQ(size, Engine::Math::IntVector2(300, 400));
    Engine::Input::Input::SetScreenSize(size.x, size.y);
    EXPECT_EQ(Engine::Platform::Display::Resolution(), Engine::Math::IntVector2(1024, 1024));

    Engine::Core::Runtime runtime;
    Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Fps");
    auto& text = object.AttachComponent<Engine::UI::Text>();
    object.AttachComponent<Hollowpine::Scripts::UI::Debug::UIFps>();
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(text.GetText().rfind("(1024 x 1024) FPS: ", 0), 0u) << text.GetText();
    window.Close();
    EXPECT_FALSE(Engine::Platform::Display::Resolution().has_value());
}

}  // namespace
