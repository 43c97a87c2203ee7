#include "Engine/Platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>

#include "Engine/Platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Engine::Platform {

namespace {

bool WriteAll(const int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool EnsureFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return std::filesystem::is_directory(folder, error);
}

// Makes the rename itself durable; a failure here loses nothing already written. In a browser
// the durable copy is the page's IndexedDB folder, which the page copies the change to.
void SyncFolder(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.persistChanged) Module.persistChanged(UTF8ToString($0));
        },
        folder.c_str());
#endif
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The prefix every temporary of file carries; mkstemp fills in the unique tail.
std::string TemporaryPrefix(const std::filesystem::path& file) {
    std::string prefix(".");
    prefix += file.filename().string();
    prefix += ".tmp.";
    return prefix;
}

// The unique tail of a temporary: mkstemp's six letters and digits today, and the process ids
// (".tmp.12345") that writers used before; never a dot or anything a user's own file might end in.
bool IsTemporaryTail(const std::string_view tail) {
    constexpr size_t kLongest = 32;
    return !tail.empty() && tail.size() <= kLongest &&
           std::all_of(tail.begin(), tail.end(), [](const char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

std::string Megabytes(const size_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

}  // namespace

bool Files::Read(const std::filesystem::path& file, std::string& contents, std::string& error,
                 const size_t limit) {
    contents.clear();
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = std::string("cannot open the file: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > limit) {
        ::close(fd);
        error = "larger than the " + Megabytes(limit) + " a file may hold";
        return false;
    }
    // Straight into the string, the size fstat gave first, then whatever the file grew by.
    const size_t expected = static_cast<size_t>(info.st_size);
    contents.resize(expected);
    size_t filled = 0;
    char buffer[16384];
    for (;;) {
        const bool direct = filled < expected;
        char* const into = direct ? contents.data() + filled : buffer;
        const size_t room = direct ? expected - filled : sizeof buffer;
        const ssize_t got = ::read(fd, into, room);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot read the file: ") + std::strerror(errno);
            ::close(fd);
            contents.clear();
            return false;
        }
        if (filled + static_cast<size_t>(got) > limit) {  // it grew while read
            error = "larger than the " + Megabytes(limit) + " a file may hold";
            ::close(fd);
            contents.clear();
            return false;
        }
        if (!direct) contents.append(buffer, static_cast<size_t>(got));
        filled += static_cast<size_t>(got);
    }
    contents.resize(filled);  // it shrank while read
    ::close(fd);
    return true;
}

bool Files::Read(const std::filesystem::path& file, std::string& contents, const size_t limit) {
    std::string error;
    return Read(file, contents, error, limit);
}

bool Files::WriteAtomic(const std::filesystem::path& file, const std::string_view contents) {
    const std::filesystem::path folder = file.parent_path();
    if (!EnsureFolder(folder)) {
        Log::Error("Cannot write {}: the folder cannot be created", file.string());
        return false;
    }
    // A unique name: a temporary left by a killed run never blocks this write, whatever
    // process id this run got.
    std::string temporary = (folder / (TemporaryPrefix(file) + "XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Cannot write {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);  // mkstemp makes it private; the file it replaces was not
    // The data must be on disk before the rename publishes it, or a power cut could leave the
    // new name pointing at an empty file.
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    int failure = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        failure = errno;
    }
    if (ok && ::rename(temporary.c_str(), file.c_str()) != 0) {
        ok = false;
        failure = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        Log::Error("Cannot write {}: {}", file.string(), std::strerror(failure));
        return false;
    }
    SyncFolder(folder);
    return true;
}

int Files::RemoveStaleTemporaries(const std::filesystem::path& file,
                                  const std::chrono::seconds age) {
    const std::string prefix = TemporaryPrefix(file);
    const auto cutoff = std::filesystem::file_time_type::clock::now() - age;
    std::error_code error;
    std::filesystem::directory_iterator entries(
        file.parent_path().empty() ? "." : file.parent_path(), error);
    int removed = 0;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::directory_entry& entry = *entries;
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) ||
            !IsTemporaryTail(std::string_view(name).substr(prefix.size())))
            continue;
        std::error_code ignored;
        // Only plain files: a link by that name is no temporary a writer of ours made.
        if (entry.symlink_status(ignored).type() != std::filesystem::file_type::regular ||
            entry.last_write_time(ignored) > cutoff || ignored)
            continue;
        if (std::filesystem::remove(entry.path(), ignored)) ++removed;
    }
    return removed;
}

bool Files::AppendLine(const std::filesystem::path& file, const std::string_view line) {
    if (!EnsureFolder(file.parent_path())) return false;
    // Non-blocking: a FIFO put in the file's place fails the write instead of waiting for a reader.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return false;
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line);
    whole.push_back('\n');
    const bool ok = WriteAll(fd, whole);
    return ::close(fd) == 0 && ok;
}

std::filesystem::path Files::KeepAside(const std::filesystem::path& file, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
    const std::string base = file.string() + ".bad-" + stamp;
    std::filesystem::path aside = base;
    std::error_code failed;
    for (int i = 2; std::filesystem::exists(aside, failed); ++i)
        aside = base + "-" + std::to_string(i);
    std::filesystem::rename(file, aside, failed);
    if (!failed) return aside;
    error = failed.message();
    return {};
}

}  // namespace Engine::Platform
