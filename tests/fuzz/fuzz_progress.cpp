// A progress file with any bytes in it: loading gives a record or none (a bad file is moved
// aside), never a crash; a record that loads saves and loads back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Manager/ProgressStore.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"

using Brightyard::Manager::GameManager;
using Brightyard::Manager::ProgressStore;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = [] {
        Engine::Platform::Log::SetConsole(false);
        char name[] = "/tmp/brightyard-fuzz-progress-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        Engine::Platform::DataFolder::SetOverride(name);
        return std::filesystem::path(name);
    }();
    // Files kept aside by earlier inputs would fill the folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove(entry.path());
    if (!Engine::Platform::Files::WriteAtomic(
            ProgressStore::Player().File(),
            std::string_view(reinterpret_cast<const char*>(data), size)))
        std::abort();
    const auto record = GameManager::Load();
    if (!record) return 0;
    const std::string text = ProgressStore::Text(&*record);
    if (!GameManager::Save(&*record)) std::abort();
    const auto again = GameManager::Load();
    if (!again || ProgressStore::Text(&*again) != text) std::abort();  // a save that changed it
    return 0;
}
