#include "Brightyard/Manager/ProgressStore.h"

#include <memory>
#include <system_error>

#include "Engine/Data/RecordJson.h"
#include "Engine/Platform/BackgroundWriter.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::Manager {

namespace {

using Engine::Platform::Log;

// Two cars' pictures and the wall's take under 20 MB; a file far past that is damage.
constexpr size_t kFileLimit = size_t{48} << 20;

}  // namespace

ProgressStore ProgressStore::Player() {
    return ProgressStore(Engine::Platform::DataFolder::File(PlayerFileName));
}

ProgressStore ProgressStore::Debug() {
    return ProgressStore(Engine::Platform::DataFolder::File(DebugFileName));
}

std::string ProgressStore::Text(const Models::SaveData* data) {
    return data ? Engine::Data::RecordJson::Write(*data, 2) : std::string();
}

bool ProgressStore::Save(const Models::SaveData* data) const {
    // A pause's save still on its way must not land over this one.
    Engine::Platform::BackgroundWriter::Instance().Wait();
    if (!Engine::Platform::Files::WriteAtomic(_file, Text(data))) return false;
    Log::Info("[HP] DATA SAVED");
    return true;
}

void ProgressStore::SaveInBackground(std::optional<Models::SaveData> data) const {
    // Shared so that the job stays copyable; the record is the writer's alone from here on.
    auto record = std::make_shared<const std::optional<Models::SaveData>>(std::move(data));
    Engine::Platform::BackgroundWriter::Instance().Write(
        _file, [record] { return Text(*record ? &**record : nullptr); },
        [](const bool written) {
            if (written) Log::Info("[HP] DATA SAVED");
        });
}

std::optional<Models::SaveData> ProgressStore::Load() const {
    Log::Info("[HP] DATA LOADING ({})", _file.string());
    Engine::Platform::BackgroundWriter::Instance().Wait();
    // Temporaries of saves killed mid-write; the file itself is always whole.
    Engine::Platform::Files::RemoveStaleTemporaries(_file);
    std::error_code missing;
    if (!std::filesystem::exists(_file, missing)) return std::nullopt;
    std::string text;
    std::string error;
    if (!Engine::Platform::Files::Read(_file, text, error, kFileLimit)) {
        KeepAside(error);
        return std::nullopt;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    Models::SaveData data;
    if (!Engine::Data::RecordJson::Read(text, data, error, _file.filename().string())) {
        KeepAside(error);
        return std::nullopt;
    }
    return data;
}

void ProgressStore::KeepAside(const std::string& why) const {
    std::string error;
    const std::filesystem::path aside = Engine::Platform::Files::KeepAside(_file, error);
    if (aside.empty()) {
        Log::Warning(
            "[HP] {}: {}; the level starts without saved progress (the file could not "
            "be moved aside: {})",
            _file.string(), why, error);
        return;
    }
    Log::Warning("[HP] {}: {}; the level starts without saved progress, the file is kept as {}",
                 _file.string(), why, aside.filename().string());
}

}  // namespace Brightyard::Manager
