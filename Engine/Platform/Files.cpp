#include "Engine/Platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "Engine/Platform/Log.h"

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

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::filesystem::path TemporaryName(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    const std::string name = "." + file.filename().string() + ".tmp." + std::to_string(::getpid()) +
                             "." + std::to_string(counter++);
    return file.parent_path() / name;
}

}  // namespace

bool Files::Read(const std::filesystem::path& file, std::string& contents) {
    contents.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    contents.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            contents.clear();
            return false;
        }
        contents.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

bool Files::WriteAtomic(const std::filesystem::path& file, const std::string_view contents) {
    const std::filesystem::path folder = file.parent_path();
    if (!EnsureFolder(folder)) {
        Log::Error("Cannot write {}: the folder cannot be created", file.string());
        return false;
    }
    const std::filesystem::path temporary = TemporaryName(file);
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write {}: {}", file.string(), std::strerror(errno));
        return false;
    }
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

bool Files::AppendLine(const std::filesystem::path& file, const std::string_view line) {
    if (!EnsureFolder(file.parent_path())) return false;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::string whole;
    whole.reserve(line.size() + 1);
    whole.append(line);
    whole.push_back('\n');
    const bool ok = WriteAll(fd, whole);
    return ::close(fd) == 0 && ok;
}

}  // namespace Engine::Platform
