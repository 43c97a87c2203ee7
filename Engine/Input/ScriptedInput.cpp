/*
 * Turns a JSON script of timed events into input. Parse checks the whole text and then replaces
 * the held script in one step; FeedUntil walks that list by a cursor and sends each due event to
 * Input, or to the caller's callback for pause, resume and quit. It does not start frames, so the
 * caller runs Input::BeginFrame before feeding each one. The cursor only moves forward, so a time
 * earlier than the last feeds nothing.
 */
#include "Engine/Input/ScriptedInput.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "Engine/Input/Input.h"
#include "Engine/Platform/Files.h"

namespace Engine::Input {

namespace {

// A pointer stays near the screen; farther out, the joystick's arithmetic would overflow.
constexpr int kMaxPixels = 1000000;
constexpr int kMaxScreenSide = 16384;

// The type is tested first because asking a JSON string or object for a double would throw.
bool IsPixel(const nlohmann::json& value) {
    return value.is_number() && std::abs(value.get<double>()) <= kMaxPixels;
}

// A side written as 540.0 is a float to the parser and is refused. An unsigned value too large for
// long long turns negative on conversion and fails the lower bound.
bool IsScreenSide(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<long long>() >= 1 &&
           value.get<long long>() <= kMaxScreenSide;
}

// A name's place is its Key value, so the order must follow the enum: left is 0, escape is 8. The
// assert below checks only the number of names, not their order.
constexpr std::string_view kKeyNames[] = {"left", "right", "up", "down",  "a",
                                          "d",    "w",     "s",  "escape"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

bool ReadKey(const nlohmann::json& item, const std::string& where, ScriptedInput::Event& out,
             std::string& error) {
    const auto name = item.find("key");
    out.key = name != item.end() && name->is_string()
                  ? ScriptedInput::KeyNamed(name->get<std::string>())
                  : Key::Count;
    if (out.key == Key::Count) {
        error = where + ": \"key\" must be one of left, right, up, down, a, d, w, s, escape";
        return false;
    }
    const auto down = item.find("down");
    if (down == item.end() || !down->is_boolean()) {
        error = where + ": \"down\" must be true or false";
        return false;
    }
    out.down = down->get<bool>();
    if (item.contains("x") || item.contains("y")) {
        error = where + ": \"key\" takes no position";
        return false;
    }
    return true;
}

bool ReadEvent(const nlohmann::json& item, size_t index, ScriptedInput::Event& out,
               std::string& error) {
    // Counted from 0 in written order, so the third event in the list is reported as event 2.
    const std::string where = "event " + std::to_string(index);
    if (!item.is_object()) {
        error = where + " is not an object";
        return false;
    }
    const auto t = item.find("t");
    if (t == item.end() || !t->is_number() || t->get<double>() < 0.0) {
        error = where + ": \"t\" must be a number of seconds, 0 or more";
        return false;
    }
    out.t = t->get<double>();
    const auto typeKey = item.find("type");
    const std::string type =
        typeKey != item.end() && typeKey->is_string() ? typeKey->get<std::string>() : "";
    if (type == "down") {
        out.type = ScriptedInput::Type::Down;
    } else if (type == "move") {
        out.type = ScriptedInput::Type::Move;
    } else if (type == "up") {
        out.type = ScriptedInput::Type::Up;
    } else if (type == "key") {
        out.type = ScriptedInput::Type::Key;
        return ReadKey(item, where, out, error);
    } else if (type == "pause" || type == "resume" || type == "quit") {
        out.type = type == "pause"    ? ScriptedInput::Type::Pause
                   : type == "resume" ? ScriptedInput::Type::Resume
                                      : ScriptedInput::Type::Quit;
        if (item.contains("x") || item.contains("y")) {
            error = where + ": \"" + type + "\" takes no position";
            return false;
        }
        return true;
    } else {
        error = where +
                ": \"type\" must be \"down\", \"move\", \"up\", \"key\", \"pause\", \"resume\" "
                "or \"quit\"";
        return false;
    }
    const bool hasX = item.contains("x");
    const bool hasY = item.contains("y");
    // An up may leave out its position, and FeedUntil then releases at the last one. A down or
    // move needs both numbers, and x without y is refused for all three.
    const bool needed = out.type != ScriptedInput::Type::Up;
    if (hasX != hasY || (needed && !hasX) ||
        (hasX && (!IsPixel(item["x"]) || !IsPixel(item["y"])))) {
        error = where + ": \"x\" and \"y\" must be numbers of pixels, at most " +
                std::to_string(kMaxPixels) + " either way";
        return false;
    }
    out.hasPosition = hasX;
    if (hasX) out.position = {item["x"].get<float>(), item["y"].get<float>()};
    return true;
}

// Counts the entries of the lists in the top object (the events, the screen's sides) and
// stops the parse once they pass the cap; builds nothing.
struct EntryCounter {
    using Json = nlohmann::json;
    size_t entries = 0;
    int depth = 0;

    // Depth 1 is inside the top object and depth 2 inside its lists. With a screen of [540, 960]
    // and two events the count is 4: two sides and two event objects, whose own fields sit at
    // depth 3 and are not counted. Returning false makes the parser stop.
    bool Entry() { return depth != 2 || ++entries <= ScriptedInput::kMaxEvents + 2; }
    bool null() { return Entry(); }
    bool boolean(bool) { return Entry(); }
    bool number_integer(Json::number_integer_t) { return Entry(); }
    bool number_unsigned(Json::number_unsigned_t) { return Entry(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Entry(); }
    bool string(Json::string_t&) { return Entry(); }
    bool binary(Json::binary_t&) { return Entry(); }
    bool start_object(std::size_t) { return Open(); }
    bool start_array(std::size_t) { return Open(); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t&) { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;  // the full parse reports it
    }

private:
    // Counted before going deeper, since a container is an entry of the list that holds it.
    bool Open() {
        const bool kept = Entry();
        ++depth;
        return kept;
    }
    bool Close() {
        --depth;
        return true;
    }
};

}  // namespace

// Key::Count is the answer for an unknown name. The match is exact, so "Left" with a capital is
// not found.
Key ScriptedInput::KeyNamed(const std::string_view name) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return Key::Count;
}

std::string_view ScriptedInput::NameOf(const Key key) {
    const auto index = static_cast<size_t>(key);
    return index < std::size(kKeyNames) ? kKeyNames[index] : std::string_view();
}

bool ScriptedInput::Load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    std::string why;
    if (!Engine::Platform::Files::Read(file, text, why, kFileLimit)) {
        error = "cannot read input file " + file.string() + ": " + why;
        return false;
    }
    if (!Parse(text, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool ScriptedInput::Parse(std::string_view json, std::string& error) {
    // Counted first, without a tree, so that a script of a million events never becomes one.
    EntryCounter counter;
    // The result is not needed: the count shows whether the cap was passed, and malformed text is
    // refused by the parse below.
    nlohmann::json::sax_parse(json, &counter);
    if (counter.entries > kMaxEvents + 2) {  // the screen's two sides are entries too
        error = "more than " + std::to_string(kMaxEvents) + " events";
        return false;
    }
    // With exceptions turned off, malformed text comes back as a discarded value.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    Math::IntVector2 screen{540, 960};
    if (root.contains("screen")) {
        const auto& s = root["screen"];
        if (!s.is_array() || s.size() != 2 || !IsScreenSide(s[0]) || !IsScreenSide(s[1])) {
            error = "\"screen\" must be [width, height] in whole pixels, 1 to " +
                    std::to_string(kMaxScreenSide);
            return false;
        }
        screen = {s[0].get<int>(), s[1].get<int>()};
    }
    if (!root.contains("events") || !root["events"].is_array()) {
        error = "\"events\" must be a list";
        return false;
    }
    // The counter allows two extra entries for the sides, so a script with no screen can reach
    // this point with up to two events too many.
    if (root["events"].size() > kMaxEvents) {
        error = "more than " + std::to_string(kMaxEvents) + " events";
        return false;
    }
    std::vector<Event> events;
    for (size_t i = 0; i < root["events"].size(); ++i) {
        Event event;
        if (!ReadEvent(root["events"][i], i, event, error)) return false;
        events.push_back(event);
    }
    // Same-time events keep their written order.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.t < b.t; });
    // Nothing held is touched until the checks have passed, so a failed Parse leaves the earlier
    // script and its cursor as they were.
    _events = std::move(events);
    _screen = screen;
    _next = 0;
    return true;
}

void ScriptedInput::FeedUntil(double time, const std::function<void(Type)>& onApplication) {
    // The slack absorbs rounding in summed frame times: ten steps of 0.1 add up to
    // 0.9999999999999999, and an event at 1.0 is still due.
    while (_next < _events.size() && _events[_next].t <= time + 1e-9) {
        // The cursor moves on before the event is handed out, so none is fed twice.
        const Event& event = _events[_next++];
        if (event.hasPosition) _last = event.position;
        switch (event.type) {
            case Type::Down:
                Input::MouseButton(0, true, _last);
                break;
            case Type::Move:
                Input::MouseMove(_last);
                break;
            case Type::Up:
                Input::MouseButton(0, false, _last);
                break;
            case Type::Key:
                Input::KeyEvent(event.key, event.down);
                break;
            case Type::Pause:
            case Type::Resume:
            case Type::Quit:
                // An empty callback is skipped, as calling one would throw. The loop goes on after
                // a pause or quit, so later events already due are still fed in this call.
                if (onApplication) onApplication(event.type);
                break;
        }
    }
}

}  // namespace Engine::Input
