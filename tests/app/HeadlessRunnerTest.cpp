/*
 * Runs the game headless through RunHeadless, or only saves a level through
 * Session::SaveDebugLevel, and judges the outcome by the return code and often by the files left
 * behind. Each test hands its own temporary data folder over in Options and reads the log, the
 * preferences or the scene dump back as plain text. The fixture clears that folder before and
 * after each test and resets the data folder override, which no test object holds.
 */
#include "app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Engine/Platform/DataFolder.h"
#include "app/Session.h"

namespace Brightyard::App {
namespace {

namespace fs = std::filesystem;

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps tests apart; two runs with the same seed still meet in one folder,
        // so leftovers are removed below.
        folder = fs::temp_directory_path() /
                 ("brightyard-headless-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
    }
    void TearDown() override {
        Engine::Platform::DataFolder::SetOverride({});
        fs::remove_all(folder);
    }
    // A file that cannot be opened reads as an empty string, so a missing log shows up as a failed
    // find and a missing dump as an empty text.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path folder;
};

TEST_F(HeadlessRunnerTest, RunsTheGivenSecondsAndLogsIntoTheDataFolder) {
    Options options;
    options.headless = true;
    options.seconds = 5.0;
    options.dataDir = folder.string();
    EXPECT_EQ(RunHeadless(options), 0);
    const std::string log = Read(folder / "brightyard.log");
    // 5 s must come to exactly 300 frames, which makes a headless frame 1/60 s: 5 * 60 = 300.
    EXPECT_NE(log.find("Headless run ended after 300 frames"), std::string::npos) << log;
}

// The next level is the only thing the option does: a store that cannot be written fails it.
TEST_F(HeadlessRunnerTest, SavingTheDebugLevelReportsAStoreThatCannotBeWritten) {
    Options options;
    options.dataDir = folder.string();
    options.saveDebugLevel = 5;
    ASSERT_EQ(Session::SaveDebugLevel(options), 0);
    EXPECT_NE(Read(folder / "preferences.json").find("5"), std::string::npos);

    // The file has to go first, since create_directories cannot make a folder where a plain file
    // stands.
    fs::remove(folder / "preferences.json");
    fs::create_directories(folder / "preferences.json");  // renaming over a folder fails
    options.saveDebugLevel = 6;
    EXPECT_NE(Session::SaveDebugLevel(options), 0);
}

TEST_F(HeadlessRunnerTest, DumpsTheLiveSceneOnExit) {
    Options options;
    options.headless = true;
    options.seconds = 0.5;
    options.dataDir = folder.string();
    options.dumpSceneFile = (folder / "dump.json").string();
    EXPECT_EQ(RunHeadless(options), 0);
    const std::string dump = Read(folder / "dump.json");
    EXPECT_NE(dump.find("\"scene\": \"Game\""), std::string::npos) << dump.substr(0, 200);

    // A missing folder is made; a plain file where the folder should be cannot be.
    options.dumpSceneFile = (folder / "new-folder" / "dump.json").string();
    EXPECT_EQ(RunHeadless(options), 0);
    EXPECT_FALSE(Read(folder / "new-folder" / "dump.json").empty());
    // Relies on the first run above: its dump.json is the plain file standing in the folder's
    // place.
    options.dumpSceneFile = (folder / "dump.json" / "dump.json").string();
    EXPECT_NE(RunHeadless(options), 0);
}

TEST_F(HeadlessRunnerTest, OpensTheNamedSceneAndFailsOnOneThatIsNotThere) {
    const std::vector<std::string> names = Session::SceneNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Game"), names.end());
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    Options options;
    options.headless = true;
    options.seconds = 0.1;
    options.dataDir = folder.string();
    options.scene = "NoSuchScene";
    EXPECT_EQ(RunHeadless(options), 1);
    EXPECT_NE(Read(folder / "brightyard.log").find("NoSuchScene"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, UnreadableInputFailsWithoutRunning) {
    fs::create_directories(folder);
    const fs::path input = folder / "input.json";
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the run reads it.
    std::ofstream(input) << "{\"events\": [{\"t\": 1, \"type\": \"jump\"}]}";
    Options options;
    options.headless = true;
    options.inputFile = input.string();
    options.dataDir = folder.string();
    EXPECT_EQ(RunHeadless(options), 2);
    options.inputFile = (folder / "missing.json").string();
    EXPECT_EQ(RunHeadless(options), 2);
}

}  // namespace
}  // namespace Brightyard::App
