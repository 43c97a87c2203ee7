// The analytics and attribution start-up: the order of the calls, and the attribution token,
// read from the configuration file and never written in clear.
#include "Brightyard/Manager/GameAnalytics.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../AnalyticsEvents.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Analytics.h"
#include "Engine/Platform/Attribution.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/TempFolder.h"

namespace Brightyard::Manager {
namespace {

using Engine::Platform::LogLevel;
using Testing::AnalyticsEvents;

// Points both the data folder and the assets root at temporary folders, so a test supplies its own
// configuration file and reads back just the events it caused.
class GameAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Platform::DataFolder::SetOverride(_folder.Path());
        // Copied into a string, because the setenv that follows may invalidate the pointer getenv
        // returned.
        if (const char* root = std::getenv("BRIGHTYARD_ASSETS")) _previousRoot = root;
        ::setenv("BRIGHTYARD_ASSETS", _assets.Path().c_str(), 1);
    }
    // The environment belongs to the whole process, so the variable is put back for the tests that
    // run after this one.
    void TearDown() override {
        if (_previousRoot.empty())
            ::unsetenv("BRIGHTYARD_ASSETS");
        else
            ::setenv("BRIGHTYARD_ASSETS", _previousRoot.c_str(), 1);
        Engine::Platform::DataFolder::SetOverride({});
    }
    // A failed ASSERT_TRUE returns from the enclosing function, which is why this helper has to
    // return void.
    void WriteConfig(const std::string& text) {
        ASSERT_TRUE(Engine::Platform::Files::WriteAtomic(
            _assets.Path() / GameAnalytics::ConfigurationFile, text));
    }
    // The raw text rather than parsed events, so a token would be found in whichever field it was
    // written.
    std::string AnalyticsText() {
        std::string text;
        Engine::Platform::Files::Read(Engine::Platform::Analytics::File(), text);
        return text;
    }
    static bool Logged(const Engine::Platform::LogCapture& log, const std::string& text) {
        for (const auto& line : log.Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : AnalyticsEvents())
            names.push_back(event["event"]);
        return names;
    }

    Engine::Platform::TempFolder _folder;
    Engine::Platform::TempFolder _assets;
    std::string _previousRoot;
    Engine::Core::Runtime _runtime;
};

TEST_F(GameAnalyticsTest, StartUpAndTheLevelReachTheStandInsInOrder) {
    WriteConfig(R"({"attributionAppToken": "q8w2e4r6t1y3"})");
    GameAnalytics::Start(_runtime.ActiveScene());
    GameAnalytics::HideDebugOverlay();
    GameAnalytics::LevelStart(4);
    GameAnalytics::Progression(Engine::Platform::ProgressionStatus::Complete, 4, "washing_cars");
    GameAnalytics::LevelComplete(4);
    // The first three events come from Start alone; the other four match the four calls after it,
    // one each.
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"initialize", "attribution_start", "game_start",
                                        "hide_debug_overlay", "level_start", "progression",
                                        "level_complete"}));
    const std::vector<nlohmann::json> events = AnalyticsEvents();
    // Stops the test here on a wrong count, since the checks below index into the list.
    ASSERT_EQ(events.size(), 7u);
    EXPECT_EQ(events[1]["environment"], "production");
    EXPECT_EQ(events[4]["level"], 4);
    // The data folder is new, so this first start of level 4 counts as attempt 1.
    EXPECT_EQ(events[4]["attempt"], 1);
    // The level number 4 is turned into the name level_4, while the second part is passed through
    // as given.
    EXPECT_EQ(events[5]["progression01"], "level_4");
    EXPECT_EQ(events[5]["progression02"], "washing_cars");
    EXPECT_EQ(events[6]["level"], 4);
    EXPECT_NE(_runtime.ActiveScene().Find("Attribution"), nullptr);
}

TEST_F(GameAnalyticsTest, TokenFromTheConfigurationIsNeitherLoggedNorStored) {
    WriteConfig(R"({"attributionAppToken": "q8w2e4r6t1y3"})");
    // The capture has to exist before Start, or lines logged during start-up would be missed.
    Engine::Platform::LogCapture log;
    GameAnalytics::Start(_runtime.ActiveScene());
    EXPECT_FALSE(Logged(log, "q8w2e4r6t1y3"));
    EXPECT_EQ(AnalyticsText().find("q8w2e4r6t1y3"), std::string::npos);
    // Entry 1 is attribution_start, which follows initialize. It carries the token's length, 12,
    // and a fingerprint, enough to recognise the token without storing it.
    const nlohmann::json start = AnalyticsEvents()[1];
    EXPECT_EQ(start["tokenLength"], 12);
    EXPECT_EQ(start["tokenFingerprint"],
              Engine::Platform::Attribution::Fingerprint("q8w2e4r6t1y3"));
}

TEST_F(GameAnalyticsTest, BadOrMissingTokensStartWithoutOne) {
    const std::string configs[] = {
        "",                                             // no file
        "not json",                                     //
        R"({"attributionAppToken": 5})",                //
        R"({"attributionAppToken": "SHORT"})",          //
        R"({"attributionAppToken": "ABCDEF123456"})",   // upper case
        R"({"attributionAppToken": "abcdef1234567"})",  // one too many
    };
    // The empty entry has to stay first: it writes no file, and after any other entry the previous
    // file would still be there.
    for (const std::string& config : configs) {
        if (!config.empty()) WriteConfig(config);
        // A new capture per configuration, so the expected count of one error is not added up over
        // the loop.
        Engine::Platform::LogCapture log;
        GameAnalytics::Start(_runtime.ActiveScene());
        EXPECT_EQ(log.Count(LogLevel::Error, "attribution starts without"), 1u) << config;
        EXPECT_FALSE(Logged(log, "ABCDEF123456"));
        // Events pile up over the cases, so the last one is examined. It shows that start-up ran
        // to its end despite the bad token.
        EXPECT_EQ(AnalyticsEvents().back()["event"], "game_start");
        EXPECT_EQ(AnalyticsEvents().back().size(), 1u);
    }
}

// Reads the configuration from the path compiled in, without the fixture, so it is the real file
// that is tested and not a temporary one.
TEST(GameAnalyticsConfigurationTest, TheShippedTokenIsWellFormed) {
    std::string text;
    ASSERT_TRUE(Engine::Platform::Files::Read(
        std::filesystem::path(BRIGHTYARD_ASSETS_DIR) / GameAnalytics::ConfigurationFile, text));
    const std::string token = nlohmann::json::parse(text)["attributionAppToken"];
    EXPECT_TRUE(GameAnalytics::IsAppToken(token));
    // Length and alphabet are tested separately from IsAppToken, so loosening that function would
    // not let a malformed token pass here.
    EXPECT_EQ(token.size(), 12u);
    EXPECT_EQ(token.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
}

}  // namespace
}  // namespace Brightyard::Manager
