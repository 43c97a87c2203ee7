#include "app/WindowedRunner.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <SDL.h>

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/ImageFile.h"
#include "Engine/Rendering/RenderService.h"
#include "Engine/UI/UIService.h"
#include "app/FrameTimes.h"
#include "app/Session.h"

namespace Brightyard::App {

using Engine::Input::Input;
using Engine::Input::TouchPhase;
using Engine::Rendering::Window;

namespace {

struct LoopState {
    bool closed = false;
    bool paused = false;
};

void SetPaused(Engine::Core::Runtime& runtime, LoopState& state, const bool paused) {
    if (state.paused == paused) return;
    state.paused = paused;
    runtime.Pause(paused);
}

void Resized(const Window& window, Engine::Rendering::RenderService& renderer) {
    const Engine::Math::IntVector2 size = window.DrawableSize();
    Input::SetScreenSize(size.x, size.y);
    renderer.SetViewport(size.x, size.y);
}

int MouseButtonIndex(const Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

void HandleEvent(const SDL_Event& event, const Window& window, Engine::Core::Runtime& runtime,
                 Engine::Rendering::RenderService& renderer, LoopState& state) {
    switch (event.type) {
        case SDL_QUIT:
            state.closed = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(runtime, state, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(runtime, state, false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    Resized(window, renderer);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    state.closed = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive on their own
            Input::MouseMove(window.ToPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = MouseButtonIndex(event.button.button);
            if (button >= 0)
                Input::MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                   window.ToPixels(event.button.x, event.button.y));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Engine::Math::IntVector2 size = window.DrawableSize();
            const Engine::Math::Vector2 position{
                event.tfinger.x * static_cast<float>(size.x),
                (1.0f - event.tfinger.y) * static_cast<float>(size.y)};
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            Input::TouchEvent(static_cast<int>(event.tfinger.fingerId), phase, position);
            break;
        }
        default:
            break;
    }
}

bool SaveScreenshot(const Window& window, const std::string& file) {
    std::vector<Engine::Math::Rgba8> pixels;
    Engine::Math::IntVector2 size;
    window.ReadPixels(pixels, size);
    for (auto& pixel : pixels)
        pixel.a = 255;  // the framebuffer's alpha is not the picture's
    std::string error;
    if (!Engine::Rendering::ImageFile::SavePng(file, size.x, size.y, pixels, error)) {
        std::fprintf(stderr, "brightyard: screenshot: %s\n", error.c_str());
        return false;
    }
    Engine::Platform::Log::Info("Screenshot written to {}", file);
    return true;
}

double DisplayRate(const Window& window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window.Handle());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60.0;
}

// Where the swap does not wait for the display (no vsync, as under Xvfb), waits out the rest
// of a display frame instead of spinning.
void Pace(const Uint64 frameStart, const Uint64 frequency, const double displayFrame) {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                         static_cast<double>(frequency);
    if (spent < displayFrame * 0.9) SDL_Delay(static_cast<Uint32>((displayFrame - spent) * 1000.0));
}

}  // namespace

int RunWindowedLoop(Window& window, Engine::Core::Runtime& runtime,
                    const WindowedSettings& settings) {
    auto* renderer = runtime.GetService<Engine::Rendering::RenderService>();
    if (!renderer)
        renderer = &runtime.AddService(std::make_unique<Engine::Rendering::RenderService>());
    if (!runtime.GetService<Engine::UI::UIService>())
        runtime.AddService(std::make_unique<Engine::UI::UIService>());
    std::string error;
    if (!renderer->Initialise(error)) {
        std::fprintf(stderr, "brightyard: %s\n", error.c_str());
        return 1;
    }
    Resized(window, *renderer);

    LoopState state;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const double displayFrame = 1.0 / DisplayRate(window);
    Uint64 last = SDL_GetPerformanceCounter();
    double gameTime = 0.0;
    bool drewFrame = false;
    FrameTimes times;
    while (!state.closed && !runtime.QuitRequested() && !runtime.HasQuit()) {
        Input::BeginFrame();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            HandleEvent(event, window, runtime, *renderer, state);
        if (state.closed) break;
        if (settings.script)
            settings.script->FeedUntil(gameTime, [&runtime](const auto type) {
                Session::ApplicationEvent(runtime, type);
            });
        if (settings.autoplay) settings.autoplay->Step();
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first frame counts as one display frame rather than the set-up time.
        const double real = drewFrame
                                ? static_cast<double>(now - last) / static_cast<double>(frequency)
                                : 1.0 / 60.0;
        last = now;
        if (drewFrame) times.Add(real);
        const double seconds = settings.fixedFrameTime ? 1.0 / 60.0 : real;
        runtime.Frame(static_cast<float>(seconds));
        drewFrame = true;
        // The time the game saw, as a headless run counts it: a slow frame is cut short.
        gameTime += std::min(seconds, static_cast<double>(Engine::Core::Time::MaximumDeltaTime()));
        // A hair of slack, so sixty frames of 1/60 s make a second despite rounding.
        if (settings.seconds && gameTime >= *settings.seconds - 1e-9) break;
        window.SwapBuffers();
        if (settings.vsync) Pace(now, frequency, displayFrame);
    }
    int result = 0;
    if (!settings.screenshotFile.empty()) {
        // After a close the last frame is already on screen: draw it once more to read it.
        if (!drewFrame || state.closed || runtime.QuitRequested()) renderer->Render();
        if (!SaveScreenshot(window, settings.screenshotFile)) result = 1;
    }
    window.SwapBuffers();
    renderer->Shutdown();
    if (times.Count() > 0) {
        const std::string report = times.Report();
        std::printf("Frame times: %s%s\n", report.c_str(), settings.vsync ? "" : ", unpaced");
        std::fflush(stdout);
        Engine::Platform::Log::Info("Frame times: {}{}", report, settings.vsync ? "" : ", unpaced");
    }
    return result;
}

int RunWindowed(const Options& options) {
    Engine::Input::ScriptedInput script;
    if (!Session::LoadInput(options, script)) return 2;
    WindowedSettings settings;
    settings.script = options.inputFile.empty() ? nullptr : &script;
    Autoplay bot;
    if (options.autoplay) settings.autoplay = &bot;
    settings.seconds = options.seconds;
    settings.screenshotFile = options.screenshotFile;
    settings.vsync = !options.noVsync;
    settings.fixedFrameTime = options.fixedFrameTime;
    if (options.window) {
        settings.width = options.window->width;
        settings.height = options.window->height;
    }
    Window window;
    std::string error;
    if (!window.Open("Brightyard", settings.width, settings.height, settings.vsync, error)) {
        std::fprintf(stderr, "brightyard: %s; run with --headless to play without a window\n",
                     error.c_str());
        return 1;
    }
    Session session(options);
    const Engine::Math::IntVector2 size = window.DrawableSize();
    Input::SetScreenSize(size.x, size.y);
    if (!session.Start()) return 1;
    const int result = RunWindowedLoop(window, session.Runtime(), settings);
    const bool finished = session.Finish();
    window.Close();
    return result != 0 ? result : (finished ? 0 : 1);
}

}  // namespace Brightyard::App
