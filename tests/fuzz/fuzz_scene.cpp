// Scene text from anywhere: a load builds the whole scene or nothing, and never crashes, hangs
// or leaks. The shipped assets are the root, so prefab and asset paths reach real files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Engine/Core/Scene.h"
#include "Engine/Data/SceneFiles.h"
#include "FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (Engine::Data::SceneFiles::LoadText(text, "scenes/Fuzz.json", FuzzRuntime().ActiveScene()))
        ClearFuzzScene();
    return 0;
}
