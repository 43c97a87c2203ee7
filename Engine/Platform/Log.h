#pragma once
// The engine log: info, warning and error lines to the console and, once opened, to a file.
// Lines are formatted with fmt: Log::Info("Level completed! ({0} seconds)", seconds).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace Engine::Platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }
    static void Write(LogLevel level, std::string_view line);

    // Adds the log file (appending); false, with a console line, when it cannot be opened.
    static bool OpenFile(const std::filesystem::path& file);
    static void CloseFile();
    // Console output off for benchmarks and quiet tests; files and captures still receive lines.
    static void SetConsole(bool enabled);
};

// Collects every line written while it is alive; tests read what the game logged.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level, std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    friend class Log;
    std::vector<Line> _lines;
};

}  // namespace Engine::Platform
