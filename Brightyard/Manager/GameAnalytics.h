#pragma once
// The game's side of the analytics and attribution stand-ins: their start-up when the manager
// is created (the attribution app token read from the build settings, never logged), the
// level's start and completion, and progression events named by the level.
#include <string>
#include <string_view>

#include "Engine/Platform/Analytics.h"

namespace Engine::Core {
class Scene;
}

namespace Brightyard::Manager {

class GameAnalytics {
public:
    // The configuration file, under the asset root, with the build settings.
    static constexpr const char* ConfigurationFile = "config/game.json";
    // The attribution app token: this many lowercase letters and digits.
    static constexpr size_t AppTokenLength = 12;

    // The analytics SDK, the attribution SDK (its object added to `scene`, as it expects to
    // find it there) and the game's start, in that order.
    static void Start(Engine::Core::Scene& scene);
    static void HideDebugOverlay();
    static void LevelStart(int level);
    static void LevelComplete(int level);
    // One progression event: "level_{level}" and progressionName.
    static void Progression(Engine::Platform::ProgressionStatus status, int level,
                            std::string_view progressionName);

    static bool IsAppToken(std::string_view token);
    // The token from the configuration file; empty (after an error line) when it is missing or
    // malformed. The token itself never reaches the log.
    static std::string ReadAppToken();
};

}  // namespace Brightyard::Manager
