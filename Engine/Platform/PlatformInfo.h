#pragma once
// What the game runs on. Desktop builds are never a mobile platform, so mobile-only behaviour
// (such as saving on pause) stays off there.
#include <string_view>

namespace Engine::Platform {

class PlatformInfo {
public:
    static bool IsMobilePlatform();
    // "Linux", "Android", "iOS", "Windows" or "macOS".
    static std::string_view TargetName();
};

}  // namespace Engine::Platform
