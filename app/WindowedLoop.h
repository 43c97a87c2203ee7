#pragma once
// The windowed runner's frames, one at a time: Begin readies the renderer, each Step takes the
// window's events, the script and the bot, then steps and draws one frame, and End writes the
// screenshot, frees the renderer's graphics objects and prints the frame times. A desktop
// runs Step in a loop; a browser calls it once per animation frame.
#include <SDL.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Rendering/RenderService.h"
#include "Engine/Rendering/Window.h"
#include "app/ApplicationEvents.h"
#include "app/FrameTimes.h"
#include "app/WindowedRunner.h"

namespace Brightyard::App {

class WindowedLoop {
public:
    WindowedLoop(Engine::Rendering::Window& window, Engine::Core::Runtime& runtime,
                 const WindowedSettings& settings);

    // Adds the renderer and the UI service if missing; false (said on stderr) when the renderer
    // cannot start.
    bool Begin();
    // One frame; false once the window closed, the game asked to quit or the seconds passed.
    bool Step();
    // 0, or 1 when the screenshot could not be written.
    int End();

    // The platform's pause (focus lost, window hidden) and its return; repeats are ignored. A
    // return resumes only a pause the platform made.
    void SetPaused(bool paused);
    bool Paused() const { return _runtime.Paused(); }
    // The next frame starts from now: the time the frames stood still (a hidden page) is not
    // played as one long frame.
    void SkipWaitedTime() { _last = SDL_GetPerformanceCounter(); }
    const FrameTimes& Times() const { return _times; }
    double GameTime() const { return _gameTime; }

private:
    void HandleEvent(const SDL_Event& event);
    void HandleKey(const SDL_KeyboardEvent& key);
    void HandleController(const SDL_Event& event);
    void Resized();
    // The clip's next picture, once the game time has come to it; false when it failed.
    bool ShootClip();
    // Shows the frame drawn last, if it is not on screen yet.
    void PresentDrawn();

    Engine::Rendering::Window& _window;
    Engine::Core::Runtime& _runtime;
    const WindowedSettings& _settings;
    Engine::Rendering::RenderService* _renderer = nullptr;
    ApplicationEvents _events;
    bool _closed = false;
    bool _controllers = false;
    // The left stick as SDL last reported it, each axis -1 to 1 with y up.
    Engine::Math::Vector2 _stick{0.0f};
    Uint64 _frequency = 1;
    double _displayFrame = 1.0 / 60.0;
    Uint64 _last = 0;
    double _gameTime = 0.0;
    bool _drewFrame = false;
    // A frame is drawn and not presented yet: the next frame presents it just before drawing
    // on the screen (RenderService::SetBeforeScreenDrawing), so the two overlap.
    bool _unpresented = false;
    int _clipFrames = 0;
    bool _clipFailed = false;
    FrameTimes _times;
};

}  // namespace Brightyard::App
