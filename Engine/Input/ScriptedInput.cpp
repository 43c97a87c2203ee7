#include "Engine/Input/ScriptedInput.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Input/Input.h"

namespace Engine::Input {

namespace {

bool ReadEvent(const nlohmann::json& item, size_t index, ScriptedInput::Event& out,
               std::string& error) {
    const std::string where = "event " + std::to_string(index);
    if (!item.is_object()) {
        error = where + " is not an object";
        return false;
    }
    if (!item.contains("t") || !item["t"].is_number() || item["t"].get<double>() < 0.0) {
        error = where + ": \"t\" must be a number of seconds, 0 or more";
        return false;
    }
    out.t = item["t"].get<double>();
    const std::string type = item.value("type", std::string());
    if (type == "down") {
        out.type = ScriptedInput::Type::Down;
    } else if (type == "move") {
        out.type = ScriptedInput::Type::Move;
    } else if (type == "up") {
        out.type = ScriptedInput::Type::Up;
    } else {
        error = where + ": \"type\" must be \"down\", \"move\" or \"up\"";
        return false;
    }
    const bool hasX = item.contains("x") && item["x"].is_number();
    const bool hasY = item.contains("y") && item["y"].is_number();
    if (hasX != hasY || (!hasX && out.type != ScriptedInput::Type::Up)) {
        error = where + ": \"x\" and \"y\" must be numbers";
        return false;
    }
    out.hasPosition = hasX;
    if (hasX) out.position = {item["x"].get<float>(), item["y"].get<float>()};
    return true;
}

}  // namespace

bool ScriptedInput::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read input file " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Parse(text.str(), error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

bool ScriptedInput::Parse(std::string_view json, std::string& error) {
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    Math::Vector2Int screen{540, 960};
    if (root.contains("screen")) {
        const auto& s = root["screen"];
        if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() ||
            !s[1].is_number_integer() || s[0].get<int>() <= 0 || s[1].get<int>() <= 0) {
            error = "\"screen\" must be [width, height] in whole pixels";
            return false;
        }
        screen = {s[0].get<int>(), s[1].get<int>()};
    }
    if (!root.contains("events") || !root["events"].is_array()) {
        error = "\"events\" must be a list";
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
    _events = std::move(events);
    _screen = screen;
    _next = 0;
    return true;
}

void ScriptedInput::FeedUntil(double time) {
    while (_next < _events.size() && _events[_next].t <= time + 1e-9) {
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
        }
    }
}

}  // namespace Engine::Input
