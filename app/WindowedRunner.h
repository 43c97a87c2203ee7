#pragma once
// The game in a window: a portrait window of 540 x 960 unless --window sizes it (resizable),
// frames at the display's
// rate (or unpaced, for measuring), the mouse and touches fed to the pointer, pause on focus
// loss or minimise, resume on return, and the quit step when the window closes. On exit it
// prints its frame times. Without a display it says so in one line and points at --headless.
#include <optional>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Rendering/Window.h"
#include "app/Autoplay.h"
#include "app/Options.h"

namespace Brightyard::App {

struct WindowedSettings {
    int width = 540;
    int height = 960;
    // Stop after this much game time: the frames' time as the game sees it (a frame over the
    // longest frame time counts that much), as a headless run counts it; none: until closed.
    std::optional<double> seconds;
    std::string screenshotFile;  // PNG of the last frame when set
    bool vsync = true;
    // Each frame steps the game 1/60 s, as a headless run does, whatever the real time.
    bool fixedFrameTime = false;
    // Scripted pointer events, played by game time on top of the window's own input.
    Engine::Input::ScriptedInput* script = nullptr;
    // The bot that plays through the pointer (--autoplay), stepped every frame after the
    // script.
    Autoplay* autoplay = nullptr;
};

// The play command's settings from the command line; the script and the bot are the caller's.
WindowedSettings WindowedSettingsFor(const Options& options, Engine::Input::ScriptedInput& script,
                                     Autoplay& bot);

// The play command; the process exit code. In a browser it returns at once and the frames
// run from the page's animation frames.
int RunWindowed(const Options& options);

// Runs frames of a prepared runtime (scene loaded) in an open window until it closes, the
// game asks to quit or the seconds pass; adds the renderer and the UI service if missing and
// frees the renderer's graphics objects before returning. 0, or 1 after a reported failure.
int RunWindowedLoop(Engine::Rendering::Window& window, Engine::Core::Runtime& runtime,
                    const WindowedSettings& settings);

}  // namespace Brightyard::App
