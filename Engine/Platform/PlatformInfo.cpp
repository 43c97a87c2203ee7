/*
 * Answers from compiler macros which platform this is, with one process-wide flag that can turn
 * the mobile answer to true but never to false.
 */
#include "Engine/Platform/PlatformInfo.h"

namespace Engine::Platform {

namespace {
bool reportsMobile = false;
}

void PlatformInfo::SetReportsMobile(const bool mobile) {
    reportsMobile = mobile;
}

bool PlatformInfo::IsMobilePlatform() {
    if (reportsMobile) return true;
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}

// Order matters: Android also defines __linux__, and iOS also defines __APPLE__, so the narrower
// test comes first.
std::string_view PlatformInfo::TargetName() {
#if defined(__EMSCRIPTEN__)
    return "Web";
#elif defined(__ANDROID__)
    return "Android";
#elif defined(__linux__)
    return "Linux";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return "iOS";
#elif defined(__APPLE__)
    return "macOS";
#else
    return "Unknown";
#endif
}

}  // namespace Engine::Platform
