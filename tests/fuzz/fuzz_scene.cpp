// Scene text from anywhere: a load builds the whole scene or nothing, and never crashes, hangs
// or leaks. The shipped assets are the root, so prefab and asset paths reach real files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine::Core::Runtime* runtime = [] {
        Engine::Platform::Log::SetConsole(false);
        Engine::Data::Assets::SetRoot(BRIGHTYARD_ASSETS_DIR);
        return new Engine::Core::Runtime();
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::Core::Scene& scene = runtime->ActiveScene();
    if (Engine::Data::SceneFiles::LoadText(text, "scenes/Fuzz.json", scene)) {
        for (const auto& object : scene.Objects())
            scene.Destroy(*object);
        runtime->Frame(1.0f / 60.0f);  // the end of the frame destroys them
    }
    return 0;
}
