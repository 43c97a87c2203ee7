#pragma once
// One progress file in the persistent data folder: the record written whole (pretty-printed,
// atomically, on the main thread or off it), read back, and a file that is not a record kept
// aside under a name of its own so that no later save overwrites it. The player's file is
// "data.json"; a debug run keeps its yard in a file of its own beside it.
#include <filesystem>
#include <optional>
#include <string>

#include "Brightyard/Models/SaveData.h"

namespace Brightyard::Manager {

class ProgressStore {
public:
    // The player's progress file, in the persistent data folder.
    static constexpr const char* PlayerFileName = "data.json";
    // Where a debug run's yard goes, so that it never replaces the player's.
    static constexpr const char* DebugFileName = "debug-data.json";

    static ProgressStore Player();
    static ProgressStore Debug();

    explicit ProgressStore(std::filesystem::path file) : _file(std::move(file)) {}

    const std::filesystem::path& File() const { return _file; }
    // Replaces the file with the record (pretty-printed), or empties it with none, after any
    // save still being written. The old file stays whole until the new one is on disk. False,
    // with an error line, when the file could not be written.
    bool Save(const Models::SaveData* data) const;
    bool Save(const std::optional<Models::SaveData>& data) const {
        return Save(data ? &*data : nullptr);
    }
    // The same, written off the main thread (a pause must not stall its frame); "[HP] DATA
    // SAVED" is logged once it is on disk. Save, Load and the end of the program wait for it.
    void SaveInBackground(std::optional<Models::SaveData> data) const;
    // The saved record; none for no file or an empty one. A file that is not a record, or holds
    // values no yard has, is no saved progress either: it is kept aside (see KeepAside).
    std::optional<Models::SaveData> Load() const;
    // Moves the file out of the way (its name + ".bad-" + the time), with one warning line
    // naming it and why, so that the next save cannot overwrite what the player might still
    // want back.
    void KeepAside(const std::string& why) const;

    // The file's text for the record: pretty-printed with 2-space indents (pictures nest four
    // deep, and 4-space indents would make most of the file spaces); empty for none.
    static std::string Text(const Models::SaveData* data);

private:
    std::filesystem::path _file;
};

}  // namespace Brightyard::Manager
