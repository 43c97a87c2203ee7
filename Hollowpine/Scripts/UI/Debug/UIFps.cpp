#include "Hollowpine/Scripts/UI/Debug/UIFps.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Display.h"
#include "Engine/UI/Text.h"
#include "Hollowpine/Scripts/Helpers/DisplayRounding.h"

namespace Hollowpine::Scripts::UI::Debug {

void UIFps::OnCreate() {
    _textObject = GetObject().FindComponent<Engine::UI::Text>();
}

void UIFps::OnFrame() {
    Engine::UI::Text* text = _textObject.Get();
    if (!text) return;
    // Real frames, not game time: a slowed or paused game still draws at its own rate.
    _deltaTime += (Engine::Core::Time::UnscaledDeltaTime() - _deltaTime) * 0.1f;
    if (_deltaTime <= 0.0f) return;
    // The display's resolution, not the window's size; headless, the screen the game draws for.
    const Engine::Math::IntVector2 screen =
        Engine::Platform::Display::Resolution().value_or(Engine::Input::Input::ScreenSize());
    // The average settles a few float steps short of a steady frame time: rounded up plainly,
    // a steady 60 frames a second would read 61 for ever.
    const long long rate = Helpers::RoundUpForDisplay(1.0f / _deltaTime);
    char line[64];
    const auto written =
        fmt::format_to_n(line, sizeof line, "({0} x {1}) FPS: {2}", screen.x, screen.y, rate);
    text->SetText(std::string_view(line, std::min(written.size, sizeof line)));
}

void UIFps::Declare(Engine::Data::TypeDeclaration<UIFps>& type) {
    type.State("_textObject", &UIFps::_textObject).State("_deltaTime", &UIFps::_deltaTime);
}

}  // namespace Hollowpine::Scripts::UI::Debug

ENGINE_COMPONENT(Hollowpine::Scripts::UI::Debug::UIFps);
