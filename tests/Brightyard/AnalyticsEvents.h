#pragma once
// The analytics events the game has written so far, one JSON object a line, read back in
// order for the tests that check what was reported.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Platform/Analytics.h"
#include "Engine/Platform/Files.h"

namespace Brightyard::Testing {

inline std::vector<nlohmann::json> AnalyticsEvents() {
    std::string text;
    Engine::Platform::Files::Read(Engine::Platform::Analytics::File(), text);
    std::vector<nlohmann::json> events;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        events.push_back(nlohmann::json::parse(text.substr(start, end - start)));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return events;
}

}  // namespace Brightyard::Testing
