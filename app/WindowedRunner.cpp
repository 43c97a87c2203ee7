/*
 * Prepares the settings, the window and the session for the play command, runs WindowedLoop until
 * a Step returns false and turns the outcome into an exit code. On the desktop the order counts:
 * the input file is loaded before a window opens, the screen size is set before the session
 * starts, and the loop ends before the session finishes and the window closes. A browser build
 * hands the options to RunInBrowser instead.
 */
#include "app/WindowedRunner.h"

#include <cstdio>

#include "Engine/Input/Input.h"
#include "app/Session.h"
#include "app/WebRunner.h"
#include "app/WindowedLoop.h"

namespace Brightyard::App {

int RunWindowedLoop(Engine::Rendering::Window& window, Engine::Core::Runtime& runtime,
                    const WindowedSettings& settings) {
    WindowedLoop loop(window, runtime, settings);
    if (!loop.Begin()) return 1;
    while (loop.Step()) {
    }
    return loop.End();
}

WindowedSettings WindowedSettingsFor(const Options& options, Engine::Input::ScriptedInput& script,
                                     Autoplay& bot) {
    WindowedSettings settings;
    // The settings hold plain pointers to the caller's script and bot, which must outlive them;
    // null switches either off in the loop.
    settings.script = options.inputFile.empty() ? nullptr : &script;
    if (options.autoplay) settings.autoplay = &bot;
    settings.seconds = options.seconds;
    settings.screenshotFile = options.screenshotFile;
    settings.vsync = !options.noVsync;
    settings.fixedFrameTime = options.fixedFrameTime;
    if (options.window) {
        settings.width = options.window->width;
        settings.height = options.window->height;
    }
    return settings;
}

int RunWindowed(const Options& options, [[maybe_unused]] FrameOverlay* const overlay) {
#ifdef __EMSCRIPTEN__
    return RunInBrowser(options);
#else
    Engine::Input::ScriptedInput script;
    if (!Session::LoadInput(options, script)) return 2;
    Autoplay bot;
    WindowedSettings settings = WindowedSettingsFor(options, script, bot);
    settings.overlay = overlay;
    Engine::Rendering::Window window;
    std::string error;
    if (!window.Open("Brightyard", settings.width, settings.height, settings.vsync, error)) {
        std::fprintf(stderr, "brightyard: %s; run with --headless to play without a window\n",
                     error.c_str());
        return 1;
    }
    Session session(options);
    // Has to be set before RunWindowedLoop builds the loop, whose constructor passes the recorder
    // on.
    settings.recorder = session.Recorder();
    const Engine::Math::IntVector2 size = window.DrawableSize();
    Engine::Input::Input::SetScreenSize(size.x, size.y);
    if (!session.Start()) return 1;
    const int result = RunWindowedLoop(window, session.Runtime(), settings);
    // Runs even after the loop reported a failure; a failed Finish turns a result of 0 into 1.
    const bool finished = session.Finish();
    window.Close();
    return result != 0 ? result : (finished ? 0 : 1);
#endif
}

}  // namespace Brightyard::App
