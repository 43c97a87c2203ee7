/*
 * Checks the event file that Analytics and Attribution append to in the data folder. Each test
 * points DataFolder at a temporary folder, makes calls on the shared instances and reads
 * analytics.jsonl back, as raw text or as one JSON value per line. Since the instances live on
 * from test to test, the folder override is what separates one test's events from another's.
 */
#include "Engine/Platform/Analytics.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Platform/Attribution.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"
#include "TempFolder.h"

namespace Engine::Platform {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { DataFolder::SetOverride(_folder.Path()); }
    // Runs before the temporary folder member is destroyed, so the shared instances are not left
    // pointing at a folder that is gone.
    void TearDown() override { DataFolder::SetOverride({}); }

    std::string Text() const {
        std::string text;
        Files::Read(_folder.Path() / "analytics.jsonl", text);
        return text;
    }
    // parse throws on malformed text, so a broken or split line fails the test that reads it.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream stream(Text());
        for (std::string line; std::getline(stream, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    TempFolder _folder;
};

TEST_F(AnalyticsTest, EachCallIsOneLineWrittenAtOnce) {
    Analytics& analytics = Analytics::Instance();
    analytics.Initialize();
    EXPECT_EQ(1u, Lines().size());  // on disk before the next call, no flush needed
    analytics.GameStart();
    analytics.HideDebugOverlay();
    analytics.LevelStart(3, 1);
    analytics.ProgressionEvent(ProgressionStatus::Complete, "level_3", "battery_producer");
    analytics.LevelComplete(3, 1);

    const std::vector<nlohmann::json> expected{
        {{"event", "initialize"}},
        {{"event", "game_start"}},
        {{"event", "hide_debug_overlay"}},
        {{"event", "level_start"}, {"level", 3}, {"attempt", 1}},
        {{"event", "progression"},
         {"status", "Complete"},
         {"progression01", "level_3"},
         {"progression02", "battery_producer"}},
        {{"event", "level_complete"}, {"level", 3}, {"attempt", 1}}};
    EXPECT_EQ(expected, Lines());
    // Parsed objects compare equal whatever the order of their keys, so the order in the file has
    // to be checked on the raw text.
    EXPECT_NE(std::string::npos,
              Text().find(R"({"event":"progression","status":"Complete","progression01":"level_3",)"
                          R"("progression02":"battery_producer"})"));
}

TEST_F(AnalyticsTest, AnUnwritableFileWarnsOnceAndTheGameGoesOn) {
    // A folder of the same name makes opening the file fail even for a user whom file permissions
    // would not stop.
    std::filesystem::create_directory(_folder.Path() / "analytics.jsonl");  // a folder in the way
    LogCapture log;
    Analytics::Instance().GameStart();
    Analytics::Instance().GameStart();
    EXPECT_EQ(1u, log.Count(LogLevel::Warning, "analytics.jsonl"));
}

TEST_F(AnalyticsTest, AttributionNeverStoresOrLogsTheToken) {
    const std::string token = "k3x9q2m7p4ab";
    LogCapture log;
    Attribution::Instance().Start(token);
    EXPECT_TRUE(Attribution::Instance().IsStarted());
    ASSERT_EQ(1u, Lines().size());
    // Copies the element: Lines() returns a temporary vector, and a reference into it would dangle
    // after this statement.
    const nlohmann::json line = Lines()[0];
    EXPECT_EQ("attribution_start", line["event"]);
    EXPECT_EQ("production", line["environment"]);
    EXPECT_EQ(12, line["tokenLength"]);
    EXPECT_EQ(Attribution::Fingerprint(token), line["tokenFingerprint"]);
    // The two tokens differ only in their last character, so the fingerprint has to depend on the
    // whole token.
    EXPECT_NE(Attribution::Fingerprint(token), Attribution::Fingerprint("k3x9q2m7p4ac"));
    EXPECT_EQ(std::string::npos, Text().find(token));
    // Even the first six characters count as a leak, both in the file and in the log lines below.
    // Length and fingerprint are all that may be kept.
    EXPECT_EQ(std::string::npos, Text().find(token.substr(0, 6)));
    for (const LogCapture::Line& logged : log.Lines())
        EXPECT_EQ(std::string::npos, logged.text.find(token.substr(0, 6))) << logged.text;
    EXPECT_EQ(1u, log.Count(LogLevel::Info, "12 characters"));

    // An empty token is answered with a warning.
    Attribution::Instance().Start("");
    EXPECT_EQ(1u, log.Count(LogLevel::Warning, "without an app token"));
}

TEST_F(AnalyticsTest, EventsFollowTheDataFolderAndStayValidLines) {
    Analytics& analytics = Analytics::Instance();
    analytics.ProgressionEvent(ProgressionStatus::Complete, "level_1", "first");
    TempFolder other;
    DataFolder::SetOverride(other.Path());
    // Holds quotes, a backslash and a newline. Written unescaped, any of them would damage the
    // line or break it in two.
    analytics.ProgressionEvent(ProgressionStatus::Fail, "level_1", "say \"hi\"\\\n");
    // Lines() reads the fixture's own folder, not the current override, so this sees only what was
    // written before the switch.
    ASSERT_EQ(Lines().size(), 1u);  // the first folder keeps only its own
    EXPECT_EQ(Lines()[0]["progression02"], "first");
    std::string text;
    Files::Read(other.Path() / "analytics.jsonl", text);
    // Parsing the whole file as one value also shows that the new folder received just this event.
    const nlohmann::json line = nlohmann::json::parse(text);
    EXPECT_EQ(line["status"], "Fail");
    EXPECT_EQ(line["progression02"], "say \"hi\"\\\n");
}

}  // namespace
}  // namespace Engine::Platform
