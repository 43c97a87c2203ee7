/*
 * Turns the command line into an Options value in a single pass over the arguments, then checks
 * which options may go together. Small parsers turn the text of a value into a number, size or
 * name and accept it only if the whole text fits. Parse collects into a local copy and hands it
 * over at the end, so a failed call sets the error and leaves the caller's options as they were.
 * Combinations are judged after the loop, so the order of options on the command line does not
 * matter.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace Brightyard::App {

namespace {

// Accepts what std::stod reads, so "2.5" and "1e3" are both fine. Like the other parsers here it
// may write to the output even when it returns false, so callers pass a local and use it only on
// success.
bool ParseSeconds(const std::string& text, double& out) {
    size_t used = 0;
    try {
        out = std::stod(text, &used);
    } catch (...) {
        // stod throws for text that is no number, the empty string included, and for a value out
        // of a double's range; both count as a bad value.
        return false;
    }
    // For "10s" stod stops after 2 of the 3 characters, so the text is refused. The finite test is
    // needed because stod also reads "inf" and "nan".
    return used == text.size() && std::isfinite(out) && out >= 0.0;
}

// Scene names map to files under scenes/, so they stay plain names.
bool IsSceneName(const std::string& text) {
    if (text.empty()) return false;
    for (const char c : text) {
        // The cast matters: isalnum is undefined for a negative char, which a byte outside ASCII
        // can be. Dots and slashes are refused, so a name such as "../x" cannot lead out of the
        // folder.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    }
    return true;
}

bool ParseLevels(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // All three parts are needed: the error code catches empty text and overflow, the pointer
    // catches leftovers as in "12a", and the bounds keep the number from 1 to 10000. from_chars
    // also takes no leading space or plus sign.
    return ec == std::errc() && ptr == end && out >= 1 && out <= Options::kMaxLevels;
}

bool ParseSeed(const std::string& text, unsigned& out) {
    const char* end = text.data() + text.size();
    // For an unsigned target from_chars takes no minus sign, so "-1" is refused rather than
    // wrapped round to a huge seed. 0 is a valid seed.
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Level numbers as the preference store keeps them: 1 and up.
bool ParseLevel(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // There is no upper bound here except what an int holds; larger numbers fail with an
    // out-of-range error code.
    return ec == std::errc() && ptr == end && out >= 1;
}

// "WxH": two whole numbers joined by 'x', each within the window's bounds.
bool ParseWindowSize(const std::string& text, Options::WindowSize& out) {
    // Splits at the first 'x', in lower case only. "540x960" gives "540" and "960"; in "540x960x2"
    // the second part is "960x2", which fails because parsing stops before its end.
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    auto side = [](const std::string_view digits, int& into) {
        const char* end = digits.data() + digits.size();
        const auto [ptr, ec] = std::from_chars(digits.data(), end, into);
        return !digits.empty() && ec == std::errc() && ptr == end &&
               into >= Options::kMinWindowSide && into <= Options::kMaxWindowSide;
    };
    const std::string_view all(text);
    // With nothing after the cross, as in "540x", the second part is an empty view rather than an
    // error, and side() refuses it. A failure there leaves the width already written, which is
    // harmless as the caller drops the size.
    return side(all.substr(0, cross), out.width) && side(all.substr(cross + 1), out.height);
}

}  // namespace

bool Options::Parse(const std::vector<std::string>& arguments, Options& out, std::string& error) {
    // Starts from the defaults, so whatever the arguments do not mention keeps its value from the
    // struct.
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        // Fetches the value of the current option and moves i onto it, so the loop's own increment
        // then steps past it. It takes the next argument whatever it looks like: "--seconds -5"
        // reaches ParseSeconds and gets the message about its range.
        auto value = [&](std::string& into) {
            if (i + 1 >= arguments.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            into = arguments[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--no-vsync") {
            options.noVsync = true;
        } else if (arg == "--fixed-frame-time") {
            options.fixedFrameTime = true;
        } else if (arg == "--inspector") {
            options.inspector = true;
            // The path is optional, so a following argument that starts with "--" is left for the
            // next round as an option of its own.
            if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--"))
                options.inspectorObject = arguments[++i];
        } else if (arg == "--help" || arg == "-h") {
            // Only sets a flag; parsing goes on, so a bad argument after it still makes the call
            // fail.
            options.help = true;
        } else if (arg == "--seconds") {
            double seconds = 0.0;
            if (!value(text)) return false;
            if (!ParseSeconds(text, seconds)) {
                error = "--seconds needs a number of seconds, 0 or more, not '" + text + "'";
                return false;
            }
            options.seconds = seconds;
        } else if (arg == "--seed") {
            unsigned seed = 0;
            if (!value(text)) return false;
            if (!ParseSeed(text, seed)) {
                error = "--seed needs a whole number, not '" + text + "'";
                return false;
            }
            options.seed = seed;
        } else if (arg == "--debug-level" || arg == "--save-debug-level") {
            // Both options share the parsing and the message, which names the one used through
            // arg; they differ only in the field that receives the level.
            int level = 0;
            if (!value(text)) return false;
            if (!ParseLevel(text, level)) {
                error = arg + " needs a level number, 1 or more, not '" + text + "'";
                return false;
            }
            (arg == "--debug-level" ? options.debugLevel : options.saveDebugLevel) = level;
        } else if (arg == "--mobile") {
            options.mobile = true;
        } else if (arg == "--levels") {
            int levels = 0;
            if (!value(text)) return false;
            if (!ParseLevels(text, levels)) {
                error = "--levels needs a whole number from 1 to " +
                        std::to_string(Options::kMaxLevels) + ", not '" + text + "'";
                return false;
            }
            options.levels = levels;
        } else if (arg == "--window") {
            Options::WindowSize size;
            if (!value(text)) return false;
            if (!ParseWindowSize(text, size)) {
                error = "--window needs a size WIDTHxHEIGHT in pixels, each side from " +
                        std::to_string(Options::kMinWindowSide) + " to " +
                        std::to_string(Options::kMaxWindowSide) + " (such as 540x960), not '" +
                        text + "'";
                return false;
            }
            options.window = size;
        } else if (arg == "--input") {
            // File and folder options are stored as given; nothing here checks that the path
            // exists.
            if (!value(options.inputFile)) return false;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return false;
        } else if (arg == "--dump-scene") {
            if (!value(options.dumpSceneFile)) return false;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotFile)) return false;
        } else if (arg == "--record") {
            if (!value(options.recordFile)) return false;
        } else if (arg == "--replay") {
            if (!value(options.replayFile)) return false;
        } else if (arg == "--scene") {
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--")) {
                // A bare --scene asks for the list and leaves the scene name at its default. The
                // continue skips the name check but still moves on to the next argument.
                options.listScenes = true;
                continue;
            }
            options.scene = arguments[++i];
            // The name is stored before it is checked, which does no harm because a refused one is
            // dropped with the local options.
            if (!IsSceneName(options.scene)) {
                error = "--scene needs a scene name (letters, digits, '_' or '-'), not '" +
                        options.scene + "'";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "' (see --help)";
            return false;
        }
    }
    if (options.window && options.headless) {
        error = "--window sizes the game's window; a headless run has none";
        return false;
    }
    if (options.inspector && options.headless) {
        error = "--inspector draws over the game's window; a headless run has none";
        return false;
    }
    // Both flags are required: --levels with only --headless or only --autoplay is refused.
    if (options.levels && !(options.autoplay && options.headless)) {
        error = "--levels is for the bot's headless runs: add --headless --autoplay";
        return false;
    }
    // The optionals are tested for being present, not for their number, so "--seed 0" and
    // "--seconds 0" count as given. The scene is compared with its default instead, so naming
    // "Game" outright passes.
    if (!options.replayFile.empty() &&
        (!options.recordFile.empty() || !options.inputFile.empty() || options.autoplay ||
         options.levels || options.seed || options.debugLevel || options.mobile ||
         options.scene != "Game" || options.seconds)) {
        error =
            "--replay plays a record as it was made: only --data-dir and --dump-scene go "
            "with it";
        return false;
    }
    // Reached only when each argument and combination has passed, which is what keeps a failed
    // parse from leaving a half-filled result.
    out = options;
    return true;
}

// Returns one string, joined from adjacent literals, and leaves the printing to the caller. The
// defaults and limits are written out by hand: 10 s, 540x960, 64 to 16384 and 900 s repeat values
// from Options.h, so a change there needs the same change here. Each new option in Parse also
// needs its own entry.
std::string Options::Usage() {
    return "Usage: brightyard [options]\n"
           "Runs the game in a window, or headless with --headless.\n"
           "\n"
           "  --headless         run without a window at a fixed frame time of 1/60 s\n"
           "  --seconds N        stop after N seconds of game time, then quit as a user would\n"
           "                     (headless default: 10; in a window, game time is the frames'\n"
           "                     time as the game sees it, a frame over 1/3 s counting 1/3 s)\n"
           "  --input FILE       play scripted pointer events from a JSON file, and the\n"
           "                     keys (\"key\"), and the application's \"pause\", \"resume\"\n"
           "                     and \"quit\" at a time\n"
           "  --seed N           seed the random source\n"
           "  --data-dir DIR     persistent data folder: progress, preferences, log, analytics\n"
           "  --dump-scene FILE  on exit, write the live scene with every declared field as JSON\n"
           "  --window WxH       windowed: open the window W x H pixels (default 540x960),\n"
           "                     each side from 64 to 16384\n"
           "  --screenshot FILE  windowed: write a PNG of the last frame\n"
           "  --no-vsync         windowed: draw frames as fast as they come, unpaced, to\n"
           "                     measure them (frame times are printed on exit either way)\n"
           "  --fixed-frame-time windowed: each frame steps the game 1/60 s however long it\n"
           "                     took, so screenshots show the same moment on any machine\n"
           "  --inspector [PATH] windowed: open the live inspector (F1) from the first frame,\n"
           "                     with the object PATH (\"Yard/Leaf[2]\") selected\n"
           "  --autoplay         a bot plays the game through the pointer\n"
           "  --debug-level N    play level N in debug mode, with every machine built and\n"
           "                     stocked; the stored level is left alone\n"
           "  --save-debug-level N  store N as the next level to play, then exit\n"
           "  --mobile           the platform reports itself as mobile: pauses save progress\n"
           "  --levels N         with --headless --autoplay: play N levels in a row, through\n"
           "                     each closing scene, a line per level (jobs, game-time\n"
           "                     seconds, items moved); exits 1 if one is not completed\n"
           "                     (each may take 900 s unless --seconds caps the run)\n"
           "  --scene NAME       open another scene of assets/scenes (default: Game);\n"
           "                     with no name, list them\n"
           "  --record FILE      write the session to FILE: seed, options, every pointer, key\n"
           "                     and application event with its frame, the frame times\n"
           "  --replay FILE      play a recorded session back headless, frame for frame, to\n"
           "                     the same --dump-scene; a record of another build or format\n"
           "                     version, or from a data folder that held other progress or\n"
           "                     preferences, is refused, saying which\n"
           "  --help             show this list\n"
           "\n"
           "Keys (windowed): arrows or WASD steer as the finger does, as does a gamepad's left\n"
           "stick; Escape stops the game and shows the pause panel, and resumes it. Losing\n"
           "focus or minimising also stops the game; coming back resumes it unless Escape\n"
           "stopped it.\n";
}

}  // namespace Brightyard::App
