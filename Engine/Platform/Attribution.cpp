/*
 * Records the start of attribution in the log and as an event in the analytics file, describing
 * the token by its length and fingerprint. Each call to Start appends another event.
 */
#include "Engine/Platform/Attribution.h"

#include <cstdint>

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

#include "Engine/Platform/Analytics.h"
#include "Engine/Platform/Log.h"

namespace Engine::Platform {

Attribution& Attribution::Instance() {
    static Attribution instance;
    return instance;
}

std::string Attribution::Fingerprint(const std::string_view secret) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : secret) {
        // Without the cast, a byte above 0x7F could be sign-extended and flip the upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Padding keeps leading zeros, so 0x1a2b gives 00001a2b.
    return fmt::format("{:08x}", hash);
}

void Attribution::Start(const std::string_view appToken) {
    _started = true;
    if (appToken.empty())
        Log::Warning("Attribution started without an app token");
    else
        Log::Info("Attribution started (production, app token of {} characters, fingerprint {})",
                  appToken.size(), Fingerprint(appToken));
    const nlohmann::ordered_json event{{"event", "attribution_start"},
                                       {"environment", "production"},
                                       {"tokenLength", appToken.size()},
                                       {"tokenFingerprint", Fingerprint(appToken)}};
    // dump without an indent puts the object on a single line, as Append needs.
    Analytics::Instance().Append(event.dump());
}

}  // namespace Engine::Platform
