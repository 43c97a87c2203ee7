#pragma once
// Whole-file helpers that never throw: a read takes only a regular file under a size limit (a
// folder, FIFO or device reads as false at once, never blocking or filling memory), a write
// replaces the file atomically (the old content or the new, never a torn mix, even on a crash),
// and an appended line is written whole in one call.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Platform {

class Files {
public:
    // Larger files are refused whole rather than read in part.
    static constexpr size_t kReadLimit = size_t{64} << 20;

    // The whole file into contents (emptied on failure); false when it is missing, not a
    // regular file, larger than `limit` or unreadable, with the reason in `error`
    // ("cannot open the file: No such file or directory", "not a regular file", ...).
    static bool Read(const std::filesystem::path& file, std::string& contents, std::string& error,
                     size_t limit = kReadLimit);
    static bool Read(const std::filesystem::path& file, std::string& contents,
                     size_t limit = kReadLimit);
    // Writes a uniquely named temporary file in the same folder (".NAME.tmp.XXXXXX"), flushes
    // it to disk and renames it over file. Creates the folder. False, with one error line, when
    // any step fails; the old file is then untouched.
    static bool WriteAtomic(const std::filesystem::path& file, std::string_view contents);
    // Removes the temporaries that writers of file killed mid-write left behind, when older than
    // `age` (younger ones may belong to a writer still at work). The count removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& file,
                                      std::chrono::seconds age = std::chrono::seconds(60));
    // Appends line and a newline with one write; creates the file and its folder.
    static bool AppendLine(const std::filesystem::path& file, std::string_view line);
    // Moves a damaged file out of the way, beside it as NAME.bad-<UTC time> (with -2, -3, ...
    // when that name is taken), so that nothing written later overwrites what it held. The new
    // path, or empty with the reason in `error`.
    static std::filesystem::path KeepAside(const std::filesystem::path& file, std::string& error);
};

}  // namespace Engine::Platform
