#pragma once
// Whole-file helpers that never throw: a missing or unreadable file reads as false, a write
// replaces the file atomically (the old content or the new, never a torn mix, even on a crash),
// and an appended line is written whole in one call.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Platform {

class Files {
public:
    // The whole file into contents (emptied on failure); false when missing or unreadable.
    static bool Read(const std::filesystem::path& file, std::string& contents);
    // Writes a temporary file in the same folder, flushes it to disk and renames it over file.
    // Creates the folder. False, with one error line, when any step fails.
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view contents);
    // Appends line and a newline with one write; creates the file and its folder.
    static bool AppendLine(const std::filesystem::path& file, std::string_view line);
};

}  // namespace Engine::Platform
