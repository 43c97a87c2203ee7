// A preferences file with any bytes in it: the store opens (empty, with a warning, when the
// file is bad), and what is then set survives a reopening.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = [] {
        Engine::Platform::Log::SetConsole(false);
        char folder[] = "/tmp/brightyard-fuzz-preferences-XXXXXX";
        if (!::mkdtemp(folder)) std::abort();
        return std::filesystem::path(folder) / "preferences.json";
    }();
    if (!Engine::Platform::Files::WriteAtomic(
            file, std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    Engine::Platform::Preferences store(file);
    const int level = store.GetInt("level", 1);
    store.GetFloat("level");
    store.GetString("level");
    const int next = level < 2147483647 ? level + 1 : level;
    store.SetInt("level", next);
    store.SetString("name", store.GetString("name"));
    const Engine::Platform::Preferences reopened(file);
    if (reopened.GetInt("level", 0) != next) std::abort();  // a save that lost the level
    return 0;
}
