/*
 * Turns SDL's events into the engine's input and application events and drives the runtime, one
 * drawn frame per Step. Begin has to succeed before the first Step, because resizing and drawing
 * go through the renderer it finds or adds; End shuts that renderer down and so comes last. Within
 * a Step input comes first and the runtime's frame after it, and the game time summed over those
 * frames decides when scripted input, clip pictures and the time limit fall due. A drawn frame
 * waits in the back buffer for PresentDrawn, which Step calls itself with vsync and the renderer's
 * hook calls during the next frame without it.
 */
#include "app/WindowedLoop.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/ImageFile.h"
#include "Engine/UI/UIService.h"
#include "app/Session.h"
#include "app/SessionRecorder.h"

namespace Brightyard::App {

using Engine::Input::Input;
using Engine::Input::TouchPhase;
using Engine::Rendering::Window;

namespace {

std::optional<Engine::Input::Key> KeyOf(const SDL_Scancode code) {
    using Engine::Input::Key;
    switch (code) {
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        // By position, so that another keyboard layout steers with the same four keys.
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        default:
            // HandleKey drops a key that has no mapping.
            return std::nullopt;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while the input takes left 0, right 1, middle
// 2, so the numbers cannot just be shifted by one. HandleEvent ignores a button that gives -1.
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
    // SDL gives a negative index on failure and a rate of 0 when it does not know it. Both end in
    // the 60 below, so Begin can divide by the result.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60.0;
}

// Where the swap does not wait for the display (no vsync, as under Xvfb), waits out the rest
// of a display frame instead of spinning. A browser paces frames itself.
void Pace([[maybe_unused]] const Uint64 frameStart, [[maybe_unused]] const Uint64 frequency,
          [[maybe_unused]] const double displayFrame) {
#ifndef __EMSCRIPTEN__
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                         static_cast<double>(frequency);
    // At 60 Hz a frame lasts 16.7 ms. After 5 ms of work this sleeps 11 ms, the remaining 11.67
    // cut to whole milliseconds. From 15 ms on it does not sleep, which also covers a swap that
    // has itself waited for the display.
    if (spent < displayFrame * 0.9) SDL_Delay(static_cast<Uint32>((displayFrame - spent) * 1000.0));
#endif
}

}  // namespace

// The window, the runtime and the settings are kept by reference and must outlive the loop. The
// recorder is handed to the events right here, so it has to be in the settings before the loop is
// built.
WindowedLoop::WindowedLoop(Window& window, Engine::Core::Runtime& runtime,
                           const WindowedSettings& settings)
    : _window(window),
      _runtime(runtime),
      _settings(settings),
      _events(runtime, settings.recorder) {}

// Goes out through ApplicationEvents, the same route that the script's application events take in
// Step.
void WindowedLoop::SetPaused(const bool paused) {
    _events.Send(paused ? ApplicationEvents::Type::Pause : ApplicationEvents::Type::Resume);
}

void WindowedLoop::HandleKey(const SDL_KeyboardEvent& key) {
    // A held key sends further key-downs; the input gets just the first press and the release.
    if (key.repeat) return;
    const std::optional<Engine::Input::Key> mapped = KeyOf(key.keysym.scancode);
    if (mapped) Input::KeyEvent(*mapped, key.type == SDL_KEYDOWN);
}

void WindowedLoop::HandleController(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Kept open until the subsystem closes; SDL hands out each pad once.
            SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // SDL's axis runs from -32768 to 32767, so the low end would come out slightly below
            // -1 without the max.
            const float value = std::max(-1.0f, static_cast<float>(event.caxis.value) / 32767.0f);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                _stick.x = value;
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                _stick.y = -value;  // SDL's y grows downwards
            else
                break;
            // An event carries one axis. _stick remembers the other, so a diagonal push arrives
            // whole; the sticks' and triggers' other axes have left the switch above.
            Input::StickEvent(_stick);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad pulled out in mid-push could otherwise leave its last deflection steering.
            _stick = Engine::Math::Vector2(0.0f);
            Input::StickEvent(_stick);
            break;
        default:
            break;
    }
}

void WindowedLoop::Resized() {
    const Engine::Math::IntVector2 size = _window.DrawableSize();
    // Input and viewport take the same size in pixels, so pointer positions keep matching the
    // picture.
    Input::SetScreenSize(size.x, size.y);
    _renderer->SetViewport(size.x, size.y);
}

void WindowedLoop::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Just a flag: Step finishes emptying the event queue, then returns false without
            // playing another frame.
            _closed = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // One minimise can bring both of these events, and one return both of the next
                // two, so SetPaused may be called twice running with the same value.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    Resized();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    _closed = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
            HandleController(event);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive on their own
            Input::MouseMove(_window.ToPixels(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as a mouse click; taking both would press twice for one
            // finger.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = MouseButtonIndex(event.button.button);
            if (button >= 0)
                Input::MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN,
                                   _window.ToPixels(event.button.x, event.button.y));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Engine::Math::IntVector2 size = _window.DrawableSize();
            // SDL gives a finger's place as fractions of the window from its top left corner,
            // while the input wants pixels with y growing upwards. In a drawable of 540 x 960,
            // (0.5, 0.25) becomes (270, 720).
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

bool WindowedLoop::Begin() {
    _renderer = _runtime.GetService<Engine::Rendering::RenderService>();
    if (!_renderer)
        _renderer = &_runtime.AddService(std::make_unique<Engine::Rendering::RenderService>());
    if (!_runtime.GetService<Engine::UI::UIService>())
        _runtime.AddService(std::make_unique<Engine::UI::UIService>());
    std::string error;
    // The hook captures this loop, so End has to clear it.
    _renderer->SetBeforeScreenDrawing([this] { PresentDrawn(); });
    if (!_renderer->Initialise(error)) {
        std::fprintf(stderr, "brightyard: %s\n", error.c_str());
        return false;
    }
    // Sets the opening size at once instead of waiting for a size event.
    Resized();
    // Only a window plays sound; without a device the game goes on silent.
    if (auto* audio = _runtime.GetService<Engine::Audio::AudioService>()) audio->OpenDevice();
    // Without the subsystem the game plays on by mouse and keys; SDL then reports no pads.
    _controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_controllers)
        Engine::Platform::Log::Warning("No game controller support: {}", SDL_GetError());
    _frequency = SDL_GetPerformanceFrequency();
    _displayFrame = 1.0 / DisplayRate(_window);
    _last = SDL_GetPerformanceCounter();
    return true;
}

bool WindowedLoop::Step() {
    if (_closed || _runtime.QuitRequested() || _runtime.HasQuit()) return false;
    Input::BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // An event that the overlay takes does not reach the game.
        if (!_settings.overlay || !_settings.overlay->TakeEvent(event)) HandleEvent(event);
    }
    if (_closed) return false;
    // The script is fed up to the game time reached before this frame. A type that
    // ApplicationEventOf can map is sent on as an application event.
    if (_settings.script)
        _settings.script->FeedUntil(_gameTime, [this](const auto type) {
            if (const auto event = Session::ApplicationEventOf(type)) _events.Send(*event);
        });
    _events.ReadKeys();
    // A stopped game waits for its player; the bot plays only a running one.
    if (_settings.autoplay && !_runtime.Paused()) _settings.autoplay->Step();
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first frame counts as one display frame rather than the set-up time.
    const double real = _drewFrame
                            ? static_cast<double>(now - _last) / static_cast<double>(_frequency)
                            : 1.0 / 60.0;
    _last = now;
    // The report gets real times, whatever step the game is given below. The first frame has no
    // earlier one to be measured from and is left out.
    if (_drewFrame) _times.Add(real);
    const auto next = _settings.overlay ? _settings.overlay->Next() : FrameOverlay::NextFrame::Play;
    const double seconds =
        _settings.fixedFrameTime || next == FrameOverlay::NextFrame::Step ? 1.0 / 60.0 : real;
    // A held frame is drawn again without a step: the game time stands still and the recorder
    // notes nothing, but the overlay is still drawn and the picture presented.
    if (next == FrameOverlay::NextFrame::Hold) {
        _renderer->Render();
    } else {
        // The recorder gets the same float as the runtime, before the cut to the longest frame
        // time that _gameTime applies.
        if (_settings.recorder) _settings.recorder->Frame(static_cast<float>(seconds));
        _runtime.Frame(static_cast<float>(seconds));
        // The time the game saw, as a headless run counts it: a slow frame is cut short.
        _gameTime += std::min(seconds, static_cast<double>(Engine::Core::Time::MaximumDeltaTime()));
    }
    _drewFrame = true;
    // Comes after the game's picture and before the clip's reading and the swap, so that both
    // include the overlay.
    if (_settings.overlay) _settings.overlay->Draw(real);
    // A hair of slack, so sixty frames of 1/60 s make a second despite rounding.
    if (!_settings.clipFolder.empty() && !_clipFailed && !ShootClip()) _clipFailed = true;
    // Returns before the frame is marked as unpresented: it stays in the back buffer, where End
    // reads it for the screenshot before swapping it onto the screen.
    if (_settings.seconds && _gameTime >= *_settings.seconds - 1e-9) return false;
    _unpresented = true;
    if (_settings.vsync) {
        PresentDrawn();  // on the display's beat
        Pace(now, _frequency, _displayFrame);
    }
    // Asked again because the frame just played may have brought the quit.
    return !_runtime.QuitRequested() && !_runtime.HasQuit();
}

void WindowedLoop::PresentDrawn() {
    // With vsync Step has already swapped when the renderer's hook calls this, and a second swap
    // would put up a buffer without a new frame.
    if (!_unpresented) return;
    _unpresented = false;
    _window.SwapBuffers();
}

bool WindowedLoop::ShootClip() {
    // The same slack as the seconds: frames of 1/60 s land on every tenth despite rounding.
    const double due = _settings.clipFrom + _clipFrames * _settings.clipSeconds;
    // True here means that nothing failed, not that a picture was taken. A Step shoots one picture
    // at most: with clipFrom 2 and clipSeconds 0.01, a Step that reaches 2.02 shoots the one due
    // at 2.00 and leaves those of 2.01 and 2.02 to later Steps.
    if (_gameTime < due - 1e-9) return true;
    char name[32];
    std::snprintf(name, sizeof name, "/frame_%04d.png", _clipFrames);
    ++_clipFrames;
    return SaveScreenshot(_window, _settings.clipFolder + name);
}

int WindowedLoop::End() {
    int result = 0;
    // Step stops shooting after the first failed picture but plays on, so the failure reaches the
    // exit code here.
    if (_clipFailed) result = 1;
    if (!_settings.screenshotFile.empty()) {
        // After a close the last frame is already on screen: draw it once more to read it.
        if (!_drewFrame || _closed || _runtime.QuitRequested()) _renderer->Render();
        if (!SaveScreenshot(_window, _settings.screenshotFile)) result = 1;
    }
    _window.SwapBuffers();
    if (_settings.overlay) _settings.overlay->Close();
    if (auto* audio = _runtime.GetService<Engine::Audio::AudioService>()) audio->CloseDevice();
    // The runtime holds the renderer and can outlive this loop; a hook left in place would then
    // call into a destroyed object.
    _renderer->SetBeforeScreenDrawing(nullptr);
    _renderer->Shutdown();
    // SDL counts the starts of a subsystem, so the quit has to match a start that succeeded in
    // Begin.
    if (_controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _controllers = false;
    if (_times.Count() > 0) {
        const std::string report = _times.Report();
        std::printf("Frame times: %s%s\n", report.c_str(), _settings.vsync ? "" : ", unpaced");
        std::fflush(stdout);
        Engine::Platform::Log::Info("Frame times: {}{}", report,
                                    _settings.vsync ? "" : ", unpaced");
    }
    return result;
}

}  // namespace Brightyard::App
