// Prefab text from anywhere: it is checked whole when loaded, and a prefab that passes makes
// copies that never fail half-way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Core::Runtime* runtime = [] {
        Engine::Platform::Log::SetConsole(false);
        Engine::Data::Assets::SetRoot(BRIGHTYARD_ASSETS_DIR);
        return new Engine::Core::Runtime();
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto prefab = Engine::Data::Prefab::FromText("prefabs/Fuzz.json", text, error);
    if (!prefab) return 0;
    Engine::Core::Scene& scene = runtime->ActiveScene();
    Engine::Data::Prefabs::Instantiate(*prefab, scene);
    Engine::Data::Prefabs::Instantiate(*prefab, scene);
    for (const auto& object : scene.Objects())
        scene.Destroy(*object);
    runtime->Frame(1.0f / 60.0f);
    return 0;
}
