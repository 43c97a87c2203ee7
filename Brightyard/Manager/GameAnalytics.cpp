/*
 * Hands the game's start, level and progression events to the engine's SDK singletons and keeps no
 * state of its own. Start has to come first, since it initialises the analytics the later calls
 * report to. On the way it takes the attribution token from ReadAppToken, which turns an
 * unreadable file, broken JSON or a badly shaped value into an empty string. A bad configuration
 * thus costs an error line and the token, but does not stop the start.
 */
#include "Brightyard/Manager/GameAnalytics.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Engine/Core/Scene.h"
#include "Engine/Data/Assets.h"
#include "Engine/Platform/Attribution.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::Manager {

using Engine::Platform::Analytics;
using Engine::Platform::Log;

void GameAnalytics::Start(Engine::Core::Scene& scene) {
    Analytics::Instance().Initialize();
    const std::string token = ReadAppToken();
    scene.CreateObject("Attribution");
    Engine::Platform::Attribution::Instance().Start(token);
    Analytics::Instance().GameStart();
}

void GameAnalytics::HideDebugOverlay() {
    Analytics::Instance().HideDebugOverlay();
}

void GameAnalytics::LevelStart(const int level) {
    Analytics::Instance().LevelStart(level, 1);
}

void GameAnalytics::LevelComplete(const int level) {
    Analytics::Instance().LevelComplete(level, 1);
}

void GameAnalytics::Progression(const Engine::Platform::ProgressionStatus status, const int level,
                                const std::string_view progressionName) {
    Analytics::Instance().ProgressionEvent(status, "level_" + std::to_string(level),
                                           progressionName);
}

bool GameAnalytics::IsAppToken(const std::string_view token) {
    // The lambda takes unsigned char because islower and isdigit are undefined for negative
    // values, which a plain char can hold for bytes above 127.
    return token.size() == AppTokenLength &&
           std::all_of(token.begin(), token.end(),
                       [](const unsigned char c) { return std::islower(c) || std::isdigit(c); });
}

std::string GameAnalytics::ReadAppToken() {
    const std::filesystem::path file = Engine::Data::Assets::Resolve(ConfigurationFile);
    std::string text;
    if (!Engine::Platform::Files::Read(file, text)) {
        Log::Error("{}: cannot be read; attribution starts without an app token", file.string());
        return {};
    }
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so
    // falls into the error branch below.
    const auto config = nlohmann::json::parse(text, nullptr, false);
    const auto field = config.is_object() ? config.find("attributionAppToken") : config.end();
    // The type is tested before get, which would throw on a number or null.
    if (!config.is_object() || field == config.end() || !field->is_string()) {
        Log::Error("{}: no string \"attributionAppToken\"; attribution starts without it",
                   file.string());
        return {};
    }
    std::string token = field->get<std::string>();
    if (!IsAppToken(token)) {
        Log::Error(
            "{}: \"attributionAppToken\" is not {} lowercase letters and digits; attribution "
            "starts without it",
            file.string(), AppTokenLength);
        return {};
    }
    return token;
}

}  // namespace Brightyard::Manager
