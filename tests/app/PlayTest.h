#pragma once
// A headless run of the shipped game in a fresh data folder of its own, read back through its
// scene dump and analytics file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Preferences.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"

namespace Brightyard::App::Testing {

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("brightyard-play-" +
                  std::string(
                      ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        Engine::Platform::DataFolder::SetOverride({});
        std::filesystem::remove_all(folder);
    }
    // Headless, seeded, in this test's folder, dumping the scene on exit.
    Options Headless(const double seconds) const {
        Options options;
        options.headless = true;
        options.seconds = seconds;
        options.seed = 7;
        options.dataDir = folder.string();
        options.dumpSceneFile = (folder / "dump.json").string();
        return options;
    }
    nlohmann::json RunAndDump(const Options& options) const {
        EXPECT_EQ(RunHeadless(options), 0);
        std::ifstream in(options.dumpSceneFile);
        return nlohmann::json::parse(in);
    }
    // The next run starts at this level.
    void SaveLevel(const int level) const {
        Engine::Platform::Preferences(folder / "preferences.json").SetInt("level", level);
    }
    // The progression events the run sent, in order.
    std::vector<nlohmann::json> Progressions() const {
        std::ifstream analytics(folder / "analytics.jsonl");
        std::vector<nlohmann::json> events;
        for (std::string line; std::getline(analytics, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (event["event"] == "progression") events.push_back(std::move(event));
        }
        return events;
    }
    std::filesystem::path folder;
};

}  // namespace Brightyard::App::Testing
