#pragma once
// What the game runs on. Desktop builds are not a mobile platform, so mobile-only behaviour
// (such as saving on pause) stays off there, unless a run asks to be taken for one (--mobile).
#include <string_view>

namespace Engine::Platform {

class PlatformInfo {
public:
    static bool IsMobilePlatform();
    // Makes IsMobilePlatform report true on any build (false: back to the build's own answer).
    static void SetReportsMobile(bool mobile);
    // "Linux", "Android", "iOS", "Windows", "macOS" or "Web".
    static std::string_view TargetName();
};

}  // namespace Engine::Platform
