#pragma once
// The frame loop around one live scene. A frame runs:
//   OnStart of new components; physics steps (OnPhysicsStep, then each service's PhysicsStep)
//   as many times as 0.02 s fits into the time passed; OnFrame; routines; services' Animate
//   (tweens, agents, animation); OnAfterFrame; services' Simulate (particles); Render;
//   end of frame (destroys, then a requested scene load).
// A stopped game (Pause) keeps drawing: its frames run only the services' PausedFrame, Render
// and the end of frame; game time, the frame count, physics, routines, tweens and agents stand
// still, so resuming continues from the very frame it stopped at.
// Runtime::Instance() is the runtime that is alive; there is at most one.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Service.h"

namespace Engine::Core {

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Instance();
    static bool Exists();

    Scene& ActiveScene() { return *_scene; }
    SceneManager& Scenes() { return _scenes; }

    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& added = *service;
        _services.push_back(std::move(service));
        return added;
    }
    template <class T>
    T* GetService() const {
        for (const auto& service : _services) {
            if (auto* typed = dynamic_cast<T*>(service.get())) return typed;
        }
        return nullptr;
    }

    // Builds the named scene now, replacing the current one; false if it could not be built.
    bool OpenSceneNow(const std::string& name);
    // Builds it at the end of the current frame.
    void RequestScene(std::string name) { _pendingScene = std::move(name); }

    void Frame(float unscaledSeconds);
    // Stops or resumes game time: OnAppPause on every live component, then each service's
    // GamePaused. A repeat of the current state is ignored. A scene load resumes the game.
    void Pause(bool paused);
    bool Paused() const { return _paused; }
    // The quit step: OnAppQuit on every live component; frames stop. The scene stays
    // readable (for a dump) until the runtime is destroyed.
    void Quit();
    bool HasQuit() const { return _quit; }
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    int PhysicsStepsLastFrame() const { return _physicsSteps; }

private:
    void Unload();
    void PausedFrame(float unscaledSeconds);
    void OpenPendingScene();

    std::unique_ptr<Scene> _scene;
    SceneManager _scenes;
    std::vector<std::unique_ptr<Service>> _services;
    std::string _pendingScene;
    float _fixedAccumulator = 0.0f;
    int _physicsSteps = 0;
    bool _paused = false;
    bool _quitRequested = false;
    bool _quit = false;
};

}  // namespace Engine::Core
