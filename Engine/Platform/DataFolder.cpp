/*
 * Chooses the folders for the game's data and config, and reads and writes data files there by
 * bare name. One FolderState, shared by the whole process, holds the override, its change counter
 * and the folder last created. Path picks the override or the XDG folder and creates it; File
 * builds on Path, and the text helpers pass the result to Files. ConfigPath chooses in the same
 * way but leaves the disk alone.
 */
#include "Engine/Platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"

namespace Engine::Platform {

namespace {

struct FolderState {
    std::filesystem::path override;
    std::uint32_t generation = 0;
    std::filesystem::path created;  // the folder last made sure of
};

FolderState& State() {
    static FolderState state;
    return state;
}

// Tries HOME, then the user's password database entry, then the working folder; if even that
// fails, the error_code overload gives an empty path instead of throwing.
std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    std::error_code error;
    return std::filesystem::current_path(error);
}

// An XDG variable counts only when set to an absolute path, as the base directory rules say.
std::filesystem::path XdgFolder(const char* variable, const char* fallbackUnderHome) {
    if (const char* value = std::getenv(variable); value && *value) {
        const std::filesystem::path folder(value);
        if (folder.is_absolute()) return folder / "brightyard";
    }
    return HomeFolder() / fallbackUnderHome / "brightyard";
}

}  // namespace

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    FolderState& state = State();
    std::error_code error;
    // An empty path stays empty, because HasOverride takes emptiness to mean no override.
    state.override = folder.empty() ? folder : std::filesystem::absolute(folder, error);
    if (error) state.override = folder;
    ++state.generation;
}

bool DataFolder::HasOverride() {
    return !State().override.empty();
}

std::uint32_t DataFolder::Generation() {
    return State().generation;
}

std::filesystem::path DataFolder::Path() {
    FolderState& state = State();
    std::filesystem::path folder =
        HasOverride() ? state.override : XdgFolder("XDG_DATA_HOME", ".local/share");
    // Skips the disk work while the folder is the one last made sure of. A failure leaves created
    // unchanged, so the next call tries again.
    if (folder != state.created) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (std::filesystem::is_directory(folder, error))
            state.created = folder;
        else
            Log::Error("Cannot create the data folder {}", folder.string());
    }
    return folder;
}

std::filesystem::path DataFolder::File(const std::string_view name) {
    return Path() / name;
}

std::filesystem::path DataFolder::ConfigPath() {
    return HasOverride() ? State().override : XdgFolder("XDG_CONFIG_HOME", ".config");
}

bool DataFolder::ReadAllText(const std::string_view name, std::string& contents) {
    return Files::Read(File(name), contents);
}

bool DataFolder::WriteAllText(const std::string_view name, const std::string_view contents) {
    return Files::WriteAtomic(File(name), contents);
}

}  // namespace Engine::Platform
