#include "Engine/Platform/Analytics.h"

#include <nlohmann/json.hpp>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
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

std::string Line(const nlohmann::ordered_json& event) {
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

nlohmann::ordered_json LevelEvent(const char* name, const int level, const int attempt) {
    return {{"event", name}, {"level", level}, {"attempt", attempt}};
}

}  // namespace

Analytics& Analytics::Instance() {
    static Analytics instance;
    return instance;
}

std::filesystem::path Analytics::File() {
    return DataFolder::File("analytics.jsonl");
}

void Analytics::Append(const std::string_view line) {
    if (Files::AppendLine(File(), line) || _failureLogged) return;
    _failureLogged = true;
    Log::Warning("Analytics events cannot be written to {}; they are dropped", File().string());
}

void Analytics::Initialize() {
    Append(Line({{"event", "initialize"}}));
}

void Analytics::ProgressionEvent(const ProgressionStatus status, const std::string_view first,
                                 const std::string_view second) {
    Append(Line({{"event", "progression"},
                 {"status", StatusName(status)},
                 {"progression01", first},
                 {"progression02", second}}));
}

void Analytics::GameStart() {
    Append(Line({{"event", "game_start"}}));
}

void Analytics::LevelStart(const int level, const int attempt) {
    Append(Line(LevelEvent("level_start", level, attempt)));
}

void Analytics::LevelComplete(const int level, const int attempt) {
    Append(Line(LevelEvent("level_complete", level, attempt)));
}

void Analytics::HideDebugOverlay() {
    Append(Line({{"event", "hide_debug_overlay"}}));
}

}  // namespace Engine::Platform
