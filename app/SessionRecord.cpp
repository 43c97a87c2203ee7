/*
 * Converts a SessionRecord to JSON text and back. Write builds the text and Save stores it; Load
 * reads a file and passes it to Parse, which checks format, version and build before the fields
 * themselves. Parse fills a local record and moves it into `out` at the very end, so a refused
 * file leaves the caller's record as it was. A refusal is a false return with the reason in
 * `error`. One table of kind names serves both directions.
 */
#include "app/SessionRecord.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "Engine/Platform/Files.h"

namespace Brightyard::App {

namespace {

using Json = nlohmann::json;
using InputKind = Engine::Input::InputEvent::Kind;
using AppType = ApplicationEvents::Type;

// One row of the name table. Exactly one of `input` and `application` is set, and ReadEvent relies
// on it: when a row has no application event it dereferences `input` unchecked.
struct KindName {
    std::string_view name;
    std::optional<InputKind> input;
    std::optional<AppType> application;
};

// NameOf and KindNamed both search this table, so a kind listed here reads back as it was written.
// A new input or application kind needs its own row.
constexpr KindName kKinds[] = {
    {"move", InputKind::MouseMove, std::nullopt}, {"button", InputKind::MouseButton, std::nullopt},
    {"touch", InputKind::Touch, std::nullopt},    {"key", InputKind::Key, std::nullopt},
    {"stick", InputKind::Stick, std::nullopt},    {"screen", InputKind::Screen, std::nullopt},
    {"pause", std::nullopt, AppType::Pause},      {"resume", std::nullopt, AppType::Resume},
    {"quit", std::nullopt, AppType::Quit},
};

// Whether `application` is set decides which column is compared. An input event cannot match a row
// such as "pause", because an empty optional never equals a kind.
std::string_view NameOf(const SessionRecord::Event& event) {
    for (const KindName& kind : kKinds) {
        if (event.application ? kind.application == event.application
                              : kind.input == event.input.kind)
            return kind.name;
    }
    return "";
}

// The pointer leads into the constant table, so it stays valid for the whole run; null means an
// unknown name.
const KindName* KindNamed(const std::string_view name) {
    for (const KindName& kind : kKinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

// The type is tested before the range: 1.0 fails because JSON parsing stores it as a
// floating-point number, and 2147483648 fails as one more than an int can hold.
bool IsInt(const Json& value) {
    return value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
           value.get<long long>() <= std::numeric_limits<int>::max();
}

// A float written from a float: finite and within a float's range.
bool IsFloat(const Json& value) {
    // Whole numbers pass too. The range is tested on the double because converting an out-of-range
    // value to float is undefined: 1e39 is refused, since a float ends near 3.4e38.
    return value.is_number() && std::isfinite(value.get<double>()) &&
           std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// `frames` is the number of frame times and `lastFrame` the frame of the event before, or 0 for
// the first. On failure `out` may be partly filled; Parse throws it away.
bool ReadEvent(const Json& item, const size_t index, const std::uint32_t frames,
               const std::uint32_t lastFrame, SessionRecord::Event& out, std::string& error) {
    const std::string where = "event " + std::to_string(index);
    if (!item.is_object()) {
        error = where + " is not an object";
        return false;
    }
    const auto frame = item.find("frame");
    // The frame must lie from `lastFrame` to `frames` - 1. With 3 frames and the last event at
    // frame 1, 1 and 2 pass while 0 and 3 are refused. PlayRecord walks the events with a single
    // index, so one that went back would hold up those after it. The comparison is made in 64
    // bits, before the cast below narrows the number.
    if (frame == item.end() || !frame->is_number_unsigned() ||
        frame->get<std::uint64_t>() >= frames || frame->get<std::uint64_t>() < lastFrame) {
        error = where + ": \"frame\" must be a frame of the record, never before the last event's";
        return false;
    }
    out.frame = static_cast<std::uint32_t>(frame->get<std::uint64_t>());
    const auto kindKey = item.find("kind");
    const KindName* kind = kindKey != item.end() && kindKey->is_string()
                               ? KindNamed(kindKey->get<std::string>())
                               : nullptr;
    if (!kind) {
        error = where + ": unknown \"kind\"";
        return false;
    }
    out.application = kind->application;
    // An application event has no further fields, so code, state, x and y are not looked at and
    // `out.input` keeps its defaults.
    if (out.application) return true;
    out.input.kind = *kind->input;
    for (const char* field : {"code", "state"}) {
        if (!item.contains(field) || !IsInt(item[field])) {
            error = where + ": \"" + field + "\" must be a whole number";
            return false;
        }
    }
    for (const char* field : {"x", "y"}) {
        if (!item.contains(field) || !IsFloat(item[field])) {
            error = where + ": \"" + field + "\" must be a number";
            return false;
        }
    }
    out.input.code = item["code"].get<int>();
    out.input.state = item["state"].get<int>();
    out.input.position = {static_cast<float>(item["x"].get<double>()),
                          static_cast<float>(item["y"].get<double>())};
    return true;
}

bool ReadOptions(const Json& options, SessionRecord& out, std::string& error) {
    if (!options.is_object()) {
        error = "\"options\" must be an object";
        return false;
    }
    // Reads one required flag. The calls below are joined with ||, so reading stops at the first
    // bad flag and `error` names that one.
    const auto flag = [&](const char* name, bool& into) {
        if (!options.contains(name) || !options[name].is_boolean()) {
            error = std::string("\"options\": \"") + name + "\" must be true or false";
            return false;
        }
        into = options[name].get<bool>();
        return true;
    };
    if (!flag("mobile", out.mobile) || !flag("autoplay", out.autoplay) ||
        !flag("windowed", out.windowed))
        return false;
    if (!options.contains("scene") || !options["scene"].is_string()) {
        error = "\"options\": \"scene\" must be a scene's name";
        return false;
    }
    out.scene = options["scene"].get<std::string>();
    // The name becomes a file under scenes/: a plain name, never a path.
    const bool plain = !out.scene.empty() && out.scene.size() <= 64 &&
                       out.scene.find_first_not_of(
                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                           "0123456789_-") == std::string::npos;
    // For example, "Yard_2" passes, while "../Yard" and "Yard.json" fail on the dot.
    if (!plain) {
        error = "\"options\": \"scene\" must be a plain scene name";
        return false;
    }
    // The const reference keeps the returned temporary alive to the end of the function. A missing
    // key and a written null both mean no debug level; a number must be 1 or more.
    const Json& level = options.value("debugLevel", Json());
    if (!level.is_null() && (!IsInt(level) || level.get<int>() < 1)) {
        error = "\"options\": \"debugLevel\" must be a level number or null";
        return false;
    }
    out.debugLevel = level.is_null() ? std::nullopt : std::optional<int>(level.get<int>());
    return true;
}

bool ReadScreen(const Json& root, SessionRecord& out, std::string& error) {
    const Json& screen = root.value("screen", Json());
    constexpr int kMaxSide = 16384;
    const auto side = [](const Json& v) {
        return v.is_number_integer() && v.get<long long>() >= 1 && v.get<long long>() <= kMaxSide;
    };
    // The order of the tests matters: the elements may be indexed only once the value is known to
    // be an array of two. [540, 960] passes, [0, 960] does not.
    if (!screen.is_array() || screen.size() != 2 || !side(screen[0]) || !side(screen[1])) {
        error = "\"screen\" must be [width, height] in whole pixels, 1 to 16384";
        return false;
    }
    out.screen = {screen[0].get<int>(), screen[1].get<int>()};
    return true;
}

bool ReadFrames(const Json& root, SessionRecord& out, std::string& error) {
    const Json& times = root.value("frameTimes", Json());
    // The length is checked before room is reserved, so an oversized list is refused first. An
    // empty list passes, but then any event is refused, as no frame number is below 0.
    if (!times.is_array() || times.size() > SessionRecord::kMaxFrames) {
        error = "\"frameTimes\" must be a list of at most " +
                std::to_string(SessionRecord::kMaxFrames) + " frame times";
        return false;
    }
    out.frameTimes.clear();
    out.frameTimes.reserve(times.size());
    for (size_t i = 0; i < times.size(); ++i) {
        if (!IsFloat(times[i]) || times[i].get<double>() < 0.0) {
            error = "frame time " + std::to_string(i) + " must be seconds, 0 or more";
            return false;
        }
        out.frameTimes.push_back(static_cast<float>(times[i].get<double>()));
    }
    return true;
}

}  // namespace

std::string SessionRecord::Write() const {
    Json root;
    root["format"] = kFormat;
    root["version"] = kVersion;
    root["build"] = build;
    root["startingData"] = startingData;
    root["seed"] = seed;
    // The JSON library makes an object of a braced list whose elements are pairs starting with a
    // string; the two bare numbers of "screen" become an array instead. A missing debug level is
    // written as null, which ReadOptions takes back as none.
    root["options"] = {{"scene", scene},
                       {"mobile", mobile},
                       {"debugLevel", debugLevel ? Json(*debugLevel) : Json()},
                       {"autoplay", autoplay},
                       {"windowed", windowed}};
    root["screen"] = {screen.x, screen.y};
    Json& times = root["frameTimes"] = Json::array();
    // A double holds any float exactly, and the library prints enough digits to restore the
    // double, so the cast back in ReadFrames gives the same float. For example, 0.1f is written as
    // 0.10000000149011612.
    for (const float time : frameTimes)
        times.push_back(static_cast<double>(time));
    Json& list = root["events"] = Json::array();
    for (const Event& event : events) {
        Json item = {{"frame", event.frame}, {"kind", NameOf(event)}};
        if (!event.application) {
            item["code"] = event.input.code;
            item["state"] = event.input.state;
            item["x"] = static_cast<double>(event.input.position.x);
            item["y"] = static_cast<double>(event.input.position.y);
        }
        list.push_back(std::move(item));
    }
    return root.dump() + "\n";
}

bool SessionRecord::Save(const std::filesystem::path& file, std::string& error) const {
    if (Engine::Platform::Files::WriteAtomic(file, Write())) return true;
    error = "cannot write the session record to " + file.string();
    return false;
}

// Puts the file's path before the reason from Read or Parse, so a caller can print `error` as it
// stands, as RunReplay does. The size limit passed to Read is 268435456 bytes.
bool SessionRecord::Load(const std::filesystem::path& file, const std::string_view build,
                         SessionRecord& out, std::string& error) {
    std::string text;
    std::string why;
    if (!Engine::Platform::Files::Read(file, text, why, kFileLimit)) {
        error = "cannot read session record " + file.string() + ": " + why;
        return false;
    }
    if (!Parse(text, build, out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool SessionRecord::Parse(const std::string_view json, const std::string_view build,
                          SessionRecord& out, std::string& error) {
    // The last argument turns parse exceptions off; malformed text gives a discarded value, which
    // the next test catches.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    // A missing key yields null, which differs from the wanted value, so missing and wrong are
    // refused alike. The version and build tests below work the same way.
    if (root.value("format", Json()) != Json(kFormat)) {
        error = "not a session record (\"format\" is not \"" + std::string(kFormat) + "\")";
        return false;
    }
    const Json& version = root.value("version", Json());
    if (version != Json(kVersion)) {
        error = "recorded in format version " + version.dump() + "; this build reads version " +
                std::to_string(kVersion) + " only";
        return false;
    }
    const Json& recordedBuild = root.value("build", Json());
    if (recordedBuild != Json(build)) {
        error = "recorded by build " + recordedBuild.dump() + "; this is build \"" +
                std::string(build) + "\", whose replay would drift";
        return false;
    }
    SessionRecord record;
    record.build = build;
    const Json& starting = root.value("startingData", Json());
    if (!starting.is_string()) {
        error = "\"startingData\" must say what the data folder held at the start";
        return false;
    }
    record.startingData = starting.get<std::string>();
    const Json& seed = root.value("seed", Json());
    // Checked in 64 bits before the cast, which would turn 4294967296 into 0. A negative or
    // fractional seed is not an unsigned number and fails the first test.
    if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > 0xFFFFFFFFull) {
        error = "\"seed\" must be a whole number, 0 to 4294967295";
        return false;
    }
    record.seed = static_cast<std::uint32_t>(seed.get<std::uint64_t>());
    // ReadFrames has to succeed before the events are read, because their frame numbers are
    // checked against the count of frame times.
    if (!ReadOptions(root.value("options", Json()), record, error) ||
        !ReadScreen(root, record, error) || !ReadFrames(root, record, error))
        return false;
    const Json& events = root.value("events", Json());
    if (!events.is_array() || events.size() > kMaxEvents) {
        error = "\"events\" must be a list of at most " + std::to_string(kMaxEvents) + " events";
        return false;
    }
    record.events.reserve(events.size());
    const auto frames = static_cast<std::uint32_t>(record.frameTimes.size());
    for (size_t i = 0; i < events.size(); ++i) {
        Event event;
        // Each event is held to the one before it, which keeps the list in frame order; the first
        // may start at frame 0 or later.
        const std::uint32_t last = record.events.empty() ? 0 : record.events.back().frame;
        if (!ReadEvent(events[i], i, frames, last, event, error)) return false;
        record.events.push_back(event);
    }
    out = std::move(record);
    return true;
}

}  // namespace Brightyard::App
