/*
 * Drives one scene and its services through each frame and swaps scenes between frames. Frame
 * hands control to the scene's steps and the services in a fixed order, or to PausedFrame while
 * the game is stopped. A scene asked for by RequestScene is opened only after the end-of-frame
 * destroys, so the frame's hooks finish on the scene they began with.
 */
#include "Engine/Core/Runtime.h"

#include <cassert>

#include "Engine/Core/Time.h"
#include "Engine/Platform/Log.h"

namespace Engine::Core {

namespace {
Runtime* instance = nullptr;
}

Runtime::Runtime() : _scene(std::make_unique<Scene>()) {
    assert(!instance && "only one runtime may live at a time");
    instance = this;
    Time::Reset();
}

Runtime::~Runtime() {
    // The scene empties while the services still exist to hear SceneUnloading, and Instance()
    // keeps answering until both are done.
    Unload();
    _services.clear();
    instance = nullptr;
}

Runtime& Runtime::Instance() {
    assert(instance && "no runtime is alive");
    return *instance;
}

bool Runtime::Exists() {
    return instance != nullptr;
}

void Runtime::Unload() {
    if (!_scene) return;
    for (auto& service : _services)
        service->SceneUnloading(*_scene);
    _scene->Clear();
}

bool Runtime::OpenSceneNow(const std::string& name) {
    // The stopped game is the old scene's; the new one starts running.
    Pause(false);
    Unload();
    _scene = std::make_unique<Scene>(name);
    _fixedAccumulator = 0.0f;
    bool built;
    {
        // Prepare runs before the batch closes, so OnPrepare comes before the OnCreate calls that
        // the closing brace sets off; SceneLoaded follows those.
        Scene::Batch batch(*_scene);
        built = _scenes.Build(name, *_scene);
        if (built) _scene->Prepare();
    }
    if (!built) {
        // Nothing half-loaded runs.
        _scene->Clear();
        Platform::Log::Error("Scene \"{}\" failed to load", name);
        return false;
    }
    for (auto& service : _services)
        service->SceneLoaded(*_scene);
    return true;
}

void Runtime::Frame(float unscaledSeconds) {
    if (_quit) return;
    if (_paused) return PausedFrame(unscaledSeconds);
    Scene& scene = *_scene;
    const float deltaTime = Time::BeginFrame(unscaledSeconds);
    scene.RunStarts();

    _physicsSteps = 0;
    _fixedAccumulator += deltaTime;
    const float step = Time::FixedDeltaTime();
    // A little slack keeps 1/60 s frames from drifting across the step boundary.
    while (_fixedAccumulator >= step - 1e-5f) {
        // With a 0.02 s step, a frame of 0.05 s runs two steps and carries 0.01 s over. The slack
        // can leave a tiny negative rest, which is set to zero after the loop.
        _fixedAccumulator -= step;
        ++_physicsSteps;
        Time::SetInFixedStep(true);
        scene.RunPhysicsStep();
        for (auto& service : _services)
            service->PhysicsStep(step);
        Time::SetInFixedStep(false);
    }
    if (_fixedAccumulator < 0.0f) _fixedAccumulator = 0.0f;

    // Components enabled by the physics steps get OnStart before this frame's OnFrame.
    scene.RunStarts();
    scene.RunUpdate();
    scene.RunRoutines();
    for (auto& service : _services)
        service->Animate(deltaTime);
    scene.RunAfterFrame();
    for (auto& service : _services)
        service->Simulate(deltaTime);
    for (auto& service : _services)
        service->Render();
    scene.RunEndOfFrame();
    OpenPendingScene();
}

void Runtime::PausedFrame(const float unscaledSeconds) {
    Time::PassStoppedFrame(unscaledSeconds);
    for (auto& service : _services)
        service->PausedFrame();
    for (auto& service : _services)
        service->Render();
    _scene->RunEndOfFrame();
    OpenPendingScene();
}

void Runtime::OpenPendingScene() {
    if (_pendingScene.empty()) return;
    // Emptied before loading, so a request made during the load is kept for the next end of frame.
    const std::string name = std::move(_pendingScene);
    _pendingScene.clear();
    OpenSceneNow(name);
}

void Runtime::Pause(const bool paused) {
    if (_paused == paused || _quit) return;
    // Set before the hooks run, so a hook that asks for the same state again returns early.
    _paused = paused;
    _scene->SendApplicationPause(paused);
    for (auto& service : _services)
        service->GamePaused(paused);
}

void Runtime::Quit() {
    if (_quit) return;
    _quit = true;
    _scene->SendApplicationQuit();
}

}  // namespace Engine::Core
