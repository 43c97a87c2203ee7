#pragma once
// Pointer events from a script, for headless runs, bots and tests:
//   {"screen": [540, 960],
//    "events": [{"t": 0.5, "type": "down", "x": 270, "y": 300},
//               {"t": 0.6, "type": "move", "x": 270, "y": 400},
//               {"t": 3.0, "type": "up"}]}
// t is seconds of real time since the start; x, y are pixels from the bottom left. "up" may
// omit the position (it releases where the pointer is). Events play as mouse button 0.
// "pause", "resume" and "quit" (no position) are the application's own events; the runner
// that feeds the script acts on them. A key is {"t": 1, "type": "key", "key": "right",
// "down": true}: keys "left", "right", "up", "down", "a", "d", "w", "s" and "escape".
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/InputEvent.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Input {

class ScriptedInput {
public:
    // A script holds at most this many events (a move a frame for 55 minutes) and its file at
    // most kFileLimit bytes: past either it fails to load rather than filling memory.
    static constexpr size_t kMaxEvents = 200000;
    static constexpr size_t kFileLimit = size_t{16} << 20;

    enum class Type { Down, Move, Up, Pause, Resume, Quit, Key };
    struct Event {
        double t = 0.0;
        Type type = Type::Move;
        bool hasPosition = false;
        Math::Vector2 position{0.0f};
        // For a key event: which, and whether it went down.
        Key key = Key::Escape;
        bool down = false;
    };

    // The key a script names so ("right", "escape", ...); Key::Count for none.
    static Key KeyNamed(std::string_view name);
    static std::string_view NameOf(Key key);

    // False with a one-line reason in `error` for an unreadable or malformed script.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Parse(std::string_view json, std::string& error);

    Math::IntVector2 ScreenSize() const { return _screen; }
    const std::vector<Event>& Events() const { return _events; }

    // Feeds every event due by `time` (seconds) that has not been fed yet: pointer events to the
    // input, application events to `onApplication` (dropped when it is empty).
    void FeedUntil(double time, const std::function<void(Type)>& onApplication = {});
    bool Finished() const { return _next >= _events.size(); }

private:
    std::vector<Event> _events;
    Math::IntVector2 _screen{540, 960};
    Math::Vector2 _last{0.0f};
    size_t _next = 0;
};

}  // namespace Engine::Input
