/*
 * Turns each event into one line of JSON and appends it to a file. An event method builds the text
 * in a Line on its own stack, Close returns a view into that buffer, and Append writes it with a
 * newline through the descriptor that OpenFile supplies. The view lasts only as long as its Line,
 * so each method keeps the Line in a local variable until Append returns.
 */
#include "Engine/Platform/Analytics.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <charconv>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"

namespace Engine::Platform {

namespace {

const char* StatusName(const ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Fail:
            return "Fail";
        default:
            return "Complete";
    }
}

// One JSON object written into a fixed buffer: an event in play costs no heap memory. Only
// what the events hold is known: keys, strings (escaped) and integers.
class Line {
public:
    Line& Key(const std::string_view key) {
        // A size of 1 means that only the opening brace is there, so the first key takes no comma.
        Raw(_size == 1 ? "\"" : ",\"");
        Raw(key);
        return Raw("\":");
    }
    Line& String(const std::string_view value) {
        Raw("\"");
        for (const char c : value) {
            if (c == '"' || c == '\\') {
                const char escaped[2] = {'\\', c};
                Raw({escaped, 2});
            } else if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char kHex[] = "0123456789abcdef";
                const char escaped[6] = {'\\', 'u', '0', '0', kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
                Raw({escaped, 6});
            } else {
                Raw({&c, 1});
            }
        }
        return Raw("\"");
    }
    Line& Int(const long long value) {
        // The longest 64-bit value takes 20 characters with its sign, so to_chars does not run out
        // of room.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        return Raw({digits, static_cast<size_t>(end - digits)});
    }
    // The finished object; empty if it did not fit.
    std::string_view Close() {
        Raw("}");
        return _fits ? std::string_view(_text.data(), _size) : std::string_view();
    }

private:
    Line& Raw(const std::string_view text) {
        // _size never passes the buffer's size, so the subtraction cannot wrap. A piece that does
        // not fit is left out whole. Shorter ones may still go in after it, but _fits stays false
        // and Close then returns nothing.
        if (text.size() > _text.size() - _size) {
            _fits = false;
            return *this;
        }
        text.copy(_text.data() + _size, text.size());
        _size += text.size();
        return *this;
    }

    std::array<char, 512> _text{'{'};
    size_t _size = 1;
    bool _fits = true;
};

std::string_view NamedEvent(Line& line, const char* name) {
    return line.Key("event").String(name).Close();
}

std::string_view LevelEvent(Line& line, const char* name, const int level, const int attempt) {
    return line.Key("event")
        .String(name)
        .Key("level")
        .Int(level)
        .Key("attempt")
        .Int(attempt)
        .Close();
}

}  // namespace

Analytics& Analytics::Instance() {
    static Analytics instance;
    return instance;
}

Analytics::~Analytics() {
    if (_file >= 0) ::close(_file);
}

std::filesystem::path Analytics::File() {
    return DataFolder::File("analytics.jsonl");
}

int Analytics::OpenFile() {
    // A changed generation means that the data folder is another one, so the old descriptor would
    // write to the wrong place. After a failed open _file is -1, and the next event tries again.
    if (_file >= 0 && _fileGeneration == DataFolder::Generation()) return _file;
    if (_file >= 0) ::close(_file);
    _fileGeneration = DataFolder::Generation();
    _file = ::open(File().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    return _file;
}

void Analytics::Append(const std::string_view line) {
    // Kept open for the data folder it was opened in, and written through at once.
    const int file = line.empty() ? -1 : OpenFile();
    bool written = false;
    if (file >= 0) {
        iovec parts[2] = {{const_cast<char*>(line.data()), line.size()},
                          {const_cast<char*>("\n"), 1}};
        // Text and newline go out in one call, so the line needs no copy to join them. A short
        // write counts as a failure: a line of 40 bytes must report 41.
        written = ::writev(file, parts, 2) == static_cast<ssize_t>(line.size() + 1);
    }
    if (written || _failureLogged) return;
    // One flag covers failed opens, short writes and events too long for the buffer, so only the
    // first of them is logged.
    _failureLogged = true;
    Log::Warning("Analytics events cannot be written to {}; they are dropped", File().string());
}

void Analytics::Initialize() {
    Line line;
    Append(NamedEvent(line, "initialize"));
}

void Analytics::ProgressionEvent(const ProgressionStatus status, const std::string_view first,
                                 const std::string_view second) {
    Line line;
    Append(line.Key("event")
               .String("progression")
               .Key("status")
               .String(StatusName(status))
               .Key("progression01")
               .String(first)
               .Key("progression02")
               .String(second)
               .Close());
}

void Analytics::GameStart() {
    Line line;
    Append(NamedEvent(line, "game_start"));
}

void Analytics::LevelStart(const int level, const int attempt) {
    Line line;
    Append(LevelEvent(line, "level_start", level, attempt));
}

void Analytics::LevelComplete(const int level, const int attempt) {
    Line line;
    Append(LevelEvent(line, "level_complete", level, attempt));
}

void Analytics::HideDebugOverlay() {
    Line line;
    Append(NamedEvent(line, "hide_debug_overlay"));
}

}  // namespace Engine::Platform
