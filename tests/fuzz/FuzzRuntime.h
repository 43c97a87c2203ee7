#pragma once
// The runtime the loading targets build into, made once per fuzzing process: quiet, with the
// shipped assets as the root so that prefab and asset paths reach real files.
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Assets.h"
#include "Engine/Platform/Log.h"

inline Engine::Core::Runtime& FuzzRuntime() {
    static Engine::Core::Runtime* runtime = [] {
        Engine::Platform::Log::SetConsole(false);
        Engine::Data::Assets::SetRoot(BRIGHTYARD_ASSETS_DIR);
        return new Engine::Core::Runtime();
    }();
    return *runtime;
}

// Destroys what an input built; the end of the frame takes it away.
inline void ClearFuzzScene() {
    Engine::Core::Scene& scene = FuzzRuntime().ActiveScene();
    for (const auto& object : scene.Objects())
        scene.Destroy(*object);
    FuzzRuntime().Frame(1.0f / 60.0f);
}
