// Prefab text from anywhere: it is checked whole when loaded, and a prefab that passes makes
// copies that never fail half-way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Scene.h"
#include "Engine/Data/Prefab.h"
#include "FuzzRuntime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto prefab = Engine::Data::Prefab::FromText("prefabs/Fuzz.json", text, error);
    if (!prefab) return 0;
    Engine::Core::Scene& scene = FuzzRuntime().ActiveScene();
    Engine::Data::Prefabs::Copy(*prefab, scene);
    Engine::Data::Prefabs::Copy(*prefab, scene);
    ClearFuzzScene();
    return 0;
}
