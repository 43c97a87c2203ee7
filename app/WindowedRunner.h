#pragma once
// The game in a window: a portrait window of 540 x 960 unless --window sizes it (resizable),
// frames at the display's
// rate (or unpaced, for measuring), the mouse and touches fed to the pointer, the arrows, WASD
// and a gamepad's left stick to steering, Escape and focus loss or minimise stopping the game
// (a return resumes what focus loss stopped), and the quit step when the window closes. On exit it
// prints its frame times. Without a display it says so in one line and points at --headless.
#include <optional>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Rendering/Window.h"
#include "app/Autoplay.h"
#include "app/FrameOverlay.h"
#include "app/Options.h"

namespace Brightyard::App {

class SessionRecorder;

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
    // Notes the session's events and frame times (--record); none when null.
    SessionRecorder* recorder = nullptr;
    // Drawn over every frame and seeing the events first (the inspector); none: nothing.
    FrameOverlay* overlay = nullptr;
};

// The play command's settings from the command line; the script and the bot are the caller's.
WindowedSettings WindowedSettingsFor(const Options& options, Engine::Input::ScriptedInput& script,
                                     Autoplay& bot);

// The play command; the process exit code. In a browser it returns at once and the frames
// run from the page's animation frames. `overlay`, when given, is drawn over every frame.
int RunWindowed(const Options& options, FrameOverlay* overlay = nullptr);

// Runs frames of a prepared runtime (scene loaded) in an open window until it closes, the
// game asks to quit or the seconds pass; adds the renderer and the UI service if missing and
// frees the renderer's graphics objects before returning. 0, or 1 after a reported failure.
int RunWindowedLoop(Engine::Rendering::Window& window, Engine::Core::Runtime& runtime,
                    const WindowedSettings& settings);

}  // namespace Brightyard::App
