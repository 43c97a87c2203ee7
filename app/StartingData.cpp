/*
 * Hashes the two progress files and the preferences file in turn and joins the results into one
 * comma-separated line, so that two starting folders can be compared as plain text.
 */
#include "app/StartingData.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "Brightyard/Manager/ProgressStore.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Preferences.h"

namespace Brightyard::App {

namespace {

std::string Stamp(const char* name, const std::filesystem::path& file) {
    std::string bytes;
    std::error_code missing;
    // The error code keeps exists from throwing; a path that cannot be looked up counts as
    // missing.
    if (!std::filesystem::exists(file, missing)) return std::string(name) + " missing";
    if (!Engine::Platform::Files::Read(file, bytes)) return std::string(name) + " unreadable";
    // FNV-1a over 64 bits: tells files apart; no secret is at stake.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed and flip
        // the hash's upper bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[64];
    // The longest name, "debug progress", needs 14 + 1 + 16 characters and the terminator: 32 of
    // the 64.
    std::snprintf(text, sizeof text, "%s %016" PRIx64, name, hash);
    return text;
}

}  // namespace

std::string StartingData::Describe() {
    using Engine::Platform::DataFolder;
    using Manager::ProgressStore;
    return Stamp("progress", DataFolder::File(ProgressStore::PlayerFileName)) + ", " +
           Stamp("debug progress", DataFolder::File(ProgressStore::DebugFileName)) + ", " +
           Stamp("preferences", Engine::Platform::Preferences::DefaultFile());
}

}  // namespace Brightyard::App
