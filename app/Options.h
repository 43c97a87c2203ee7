#pragma once
// The command line of `brightyard`.
#include <optional>
#include <string>
#include <vector>

namespace Brightyard::App {

struct Options {
    // A window's size in screen pixels, from "--window WxH".
    struct WindowSize {
        int width = 0;
        int height = 0;
        friend bool operator==(const WindowSize&, const WindowSize&) = default;
    };

    bool headless = false;
    bool autoplay = false;
    // Windowed: frames as fast as they come, for measuring.
    bool noVsync = false;
    // Windowed: every frame steps the game 1/60 s, whatever it took, so a screenshot shows the
    // same moment on a slow machine as on a fast one.
    bool fixedFrameTime = false;
    bool help = false;
    // --scene with no name: print the scenes there are and exit.
    bool listScenes = false;
    std::optional<double> seconds;
    std::optional<unsigned> seed;
    // Plays this level in debug mode (the debug preset), the stored level untouched.
    std::optional<int> debugLevel;
    // Stores this as the next level to play, then exits.
    std::optional<int> saveDebugLevel;
    // The platform reports itself as mobile (pauses then save).
    bool mobile = false;
    // With --autoplay, headless: the levels the bot plays in a row, a line for each.
    std::optional<int> levels;
    // Windowed: the inspector (F1) is open from the first frame, with this object selected
    // (a path as the scene dump names it) when one is given.
    bool inspector = false;
    std::string inspectorObject;
    // Windowed: the window's size at opening (540 x 960 unless given).
    std::optional<WindowSize> window;
    std::string inputFile;
    std::string dataDir;
    std::string dumpSceneFile;
    std::string screenshotFile;
    // Write the session down (--record), or play one back headless (--replay).
    std::string recordFile;
    std::string replayFile;
    // The scene to open; the game's own unless --scene names another.
    std::string scene = "Game";

    // Seconds a headless run lasts when --seconds is not given.
    static constexpr double kDefaultHeadlessSeconds = 10.0;
    // With --levels and no --seconds: the game time each level may take before the run gives up.
    static constexpr double kSecondsPerLevel = 900.0;
    static constexpr int kMaxLevels = 10000;
    // Bounds of each side of --window: a window smaller shows nothing useful, and larger ones
    // pass what displays and GL drivers take.
    static constexpr int kMinWindowSide = 64;
    static constexpr int kMaxWindowSide = 16384;

    // False with a one-line message in `error` for an unknown option or a bad value.
    static bool Parse(const std::vector<std::string>& arguments, Options& out, std::string& error);
    static std::string Usage();
};

}  // namespace Brightyard::App
