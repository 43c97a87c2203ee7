// Scripted input from anywhere: it parses or fails with a reason, and a parsed script plays to
// its end with finite pointer positions.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Input::ScriptedInput script;
    std::string error;
    if (!script.Parse(std::string_view(reinterpret_cast<const char*>(data), size), error)) {
        if (error.empty()) std::abort();  // a failure must say why
        return 0;
    }
    Engine::Input::Input::Reset();
    const Engine::Math::IntVector2 screen = script.ScreenSize();
    Engine::Input::Input::SetScreenSize(screen.x, screen.y);
    for (double t = 0.0; !script.Finished() && t < 1e6; t = t * 2.0 + 1.0) {
        Engine::Input::Input::BeginFrame();
        script.FeedUntil(t);
        const Engine::Math::Vector2 pointer = Engine::Input::Input::PointerPosition();
        if (!std::isfinite(pointer.x) || !std::isfinite(pointer.y)) std::abort();
    }
    return 0;
}
