/*
 * Sends each log line to up to three places: the console, an optional file, and the captures alive
 * at that moment. The formatting templates end in Write, which does the fan-out over one shared
 * LogState. A LogCapture adds itself to that state when built and takes itself out when destroyed,
 * so Write reaches it only in between.
 */
#include "Engine/Platform/Log.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace Engine::Platform {

namespace {

struct LogState {
    LogState()
        : console(std::make_shared<spdlog::logger>(
              "brightyard", std::make_shared<spdlog::sinks::stderr_color_sink_mt>())) {
        console->set_pattern("%^[%l]%$ %v");
    }
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    // Silences only what passes through Write; OpenFile reports its failure on the console logger
    // directly.
    bool consoleEnabled = true;
    // spdlog's sinks lock themselves; the capture list needs its own lock.
    std::mutex capturesMutex;
    std::vector<LogCapture*> captures;
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        default:
            return spdlog::level::info;
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& state = State();
    // The line is already formatted, so braces in it are printed as they stand.
    if (state.consoleEnabled) state.console->log(ToSpdlog(level), line);
    if (state.file) state.file->log(ToSpdlog(level), line);
    const std::lock_guard lock(state.capturesMutex);
    for (LogCapture* capture : state.captures)
        capture->_lines.push_back({level, std::string(line)});
}

bool Log::OpenFile(const std::filesystem::path& file) {
    LogState& state = State();
    try {
        // The false means do not truncate: lines of earlier runs stay in the file.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
        state.file = std::make_shared<spdlog::logger>("brightyard-file", sink);
        state.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // Info is the lowest level ToSpdlog gives, so every line is flushed as it is written and a
        // crash loses none already logged.
        state.file->flush_on(spdlog::level::info);
        return true;
    } catch (const spdlog::spdlog_ex& error) {
        // A failed open also drops a file opened earlier, leaving no file log.
        state.file.reset();
        state.console->error("Cannot open the log file {}: {}", file.string(), error.what());
        return false;
    }
}

void Log::CloseFile() {
    LogState& state = State();
    if (state.file) state.file->flush();
    state.file.reset();
}

void Log::SetConsole(bool enabled) {
    State().consoleEnabled = enabled;
}

LogCapture::LogCapture() {
    const std::lock_guard lock(State().capturesMutex);
    // The list holds this object's address, which is why a capture cannot be copied.
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(State().capturesMutex);
    auto& captures = State().captures;
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return Count(level, text) > 0;
}

// Needs the exact level and a case-sensitive substring; an empty text counts every line of that
// level.
size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    }));
}

}  // namespace Engine::Platform
