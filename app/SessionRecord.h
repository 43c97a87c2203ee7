#pragma once
// A recorded session, as --record writes it and --replay reads it: the build that made it, the
// seed and the options that shape the game, the screen it started on, each frame's time, and
// every input and application event with the frame it came before. JSON:
//   {"format": "brightyard-session", "version": 1, "build": "exe-...",
//    "startingData": "progress missing, debug progress missing, preferences missing",
//    "seed": 12345,
//    "options": {"scene": "Game", "mobile": false, "debugLevel": null, "autoplay": true,
//                "windowed": false},
//    "screen": [540, 960], "frameTimes": [0.016666668, ...],
//    "events": [{"frame": 0, "kind": "button", "code": 0, "state": 1, "x": 270, "y": 300}, ...]}
// Kinds: "move", "button", "touch", "key", "stick", "screen" (the input layer's events, code and
// state as it numbers them) and "pause", "resume", "quit" (the application's). Numbers are
// written so that they read back to the very same floats.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Input/InputEvent.h"
#include "Engine/Math/Vectors.h"
#include "app/ApplicationEvents.h"

namespace Brightyard::App {

struct SessionRecord {
    static constexpr std::string_view kFormat = "brightyard-session";
    static constexpr int kVersion = 1;
    // An hour of frames at 60 a second, and the file that could hold them: past either the
    // record is refused rather than filling memory.
    static constexpr size_t kMaxFrames = 60 * 60 * 60;
    static constexpr size_t kMaxEvents = 1000000;
    static constexpr size_t kFileLimit = size_t{256} << 20;

    struct Event {
        std::uint32_t frame = 0;
        // An input event, unless `application` is set.
        Engine::Input::InputEvent input;
        std::optional<ApplicationEvents::Type> application;
    };

    std::string build;
    // The data folder it started from (StartingData): a replay starts from the same.
    std::string startingData;
    std::uint32_t seed = 0;
    std::string scene = "Game";
    bool mobile = false;
    std::optional<int> debugLevel;
    bool autoplay = false;
    bool windowed = false;
    Engine::Math::IntVector2 screen{540, 960};
    std::vector<float> frameTimes;
    // In the order they happened; frames never go back.
    std::vector<Event> events;

    std::string Write() const;
    bool Save(const std::filesystem::path& file, std::string& error) const;
    // False with a one-line reason: unreadable, malformed, or made by another format version or
    // another build than `build` (each said with both sides).
    static bool Load(const std::filesystem::path& file, std::string_view build, SessionRecord& out,
                     std::string& error);
    static bool Parse(std::string_view json, std::string_view build, SessionRecord& out,
                      std::string& error);
};

}  // namespace Brightyard::App
