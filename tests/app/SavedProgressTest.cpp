// The player's progress in the shipped yard: what a quit or a pause writes to "data.json" and
// what the next start makes of it, bad files included.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"
#include "Brightyard/Gameplay/Producers/PaintProducer.h"
#include "Brightyard/Gameplay/Producers/WaterProducer.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Preferences.h"
#include "PlayTest.h"
#include "SceneDumpReading.h"
#include "app/Session.h"

namespace Brightyard::App {
namespace {

using Definitions::ItemType;
using Manager::GameManager;
using nlohmann::json;

// The step is fixed, so a frame count is also a time: 60 * 4 frames are 4 s of play.
constexpr float kFrame = 1.0f / 60.0f;

// A file that cannot be opened reads as an empty string, which json::parse then refuses with an
// exception, so a save that was not written fails the test that reads it.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary, closed at the end of the statement, so
// the text is on disk before the next session starts.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// An inventory far past what any stack holds.
std::string ManyItems() {
    // The first item has no comma before it, which makes 20001 items in all. Each is the valid
    // kind 0, so only their number can be the reason to refuse the record.
    std::string text = "{\"inventory\": [0";
    for (int i = 0; i < 20000; ++i)
        text += ",0";
    return text + "]}";
}

// `count` leaves saved on the lawn, and one at `odd` when given.
std::string Leaves(const int count, const char* odd = nullptr) {
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? ", " : "") + R"({"x": -2, "y": 0.02, "z": 12})";
    if (odd) text += std::string(count ? ", " : "") + odd;
    return text + "]";
}

// `count` items of kind 0.
std::string Batteries(const int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += i ? ", 0" : "0";
    return text + "]";
}

// `count` cars' records with no pictures.
std::string Cars(const int count) {
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += std::string(i ? ", " : "") + R"({"textureColors": [], "progress": 0})";
    return text + "]";
}

// Runs one or more sessions over the same folder. What a later session knows of an earlier one
// comes from the files left there, which is how these tests imitate a relaunch.
class SavedProgressTest : public Testing::PlayTest {
protected:
    // A session of the game in this test's folder, started and run `frames` frames.
    struct Run {
        // The screen size is set before the session starts. The result of Start is kept in
        // `started` because a constructor cannot hold a fatal gtest assertion; the test asserts on
        // it before it touches the manager.
        explicit Run(const Options& options, const int frames = 2) : session(options) {
            Engine::Input::Input::SetScreenSize(540, 960);
            started = session.Start();
            Frames(frames);
        }
        // Finishing is the quit, and the quit writes the record. Tests that read the file
        // afterwards or start a second session therefore keep the first Run in an inner block, so
        // that it has ended by then.
        ~Run() { session.Finish(); }
        void Frames(const int count) {
            for (int i = 0; i < count; ++i) {
                Engine::Input::Input::BeginFrame();
                session.Runtime().Frame(kFrame);
            }
        }
        GameManager& Manager() const { return *GameManager::Instance(); }
        Session session;
        bool started = false;
    };

    Options Plain() const {
        Options options = Headless(1.0);
        // With no dump file named, these runs leave no scene dump; the tests look at the live
        // objects and the saved record instead.
        options.dumpSceneFile.clear();
        return options;
    }
    std::filesystem::path SaveFile() const { return folder / "data.json"; }
    // Matches on the prefix alone, since the rest of the name varies; the live "data.json" does
    // not match. Directory order is unspecified, so an index into the result means something only
    // once its size is known to be one.
    std::vector<std::filesystem::path> KeptAside() const {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("data.json.bad-"))
                kept.push_back(entry.path());
        }
        return kept;
    }
};

TEST_F(SavedProgressTest, ALevelWithoutCarsOrWallHidesTheirSitesAndSavesNoWaterOrPaintData) {
    {
        Run run(Plain());
        ASSERT_TRUE(run.started);
        const GameManager& manager = run.Manager();
        EXPECT_FALSE(manager.waterBuildArea->GetObject().ActiveSelf());
        EXPECT_FALSE(manager.paintBuildArea->GetObject().ActiveSelf());
        EXPECT_FALSE(manager.washingCarsAction->GetObject().ActiveSelf());
        EXPECT_TRUE(manager.batteryBuildArea->GetObject().ActiveSelf());
        EXPECT_EQ(manager.startingStackArea->Count(), 5);
    }
    const json saved = json::parse(ReadText(SaveFile()));
    EXPECT_TRUE(saved.contains("leavesPosition"));
    EXPECT_EQ(saved["startingStackArea"].size(), 5u);
    for (const char* key : {"waterBuildRequirements", "waterProducerInput", "waterProducerOutput",
                            "paintBuildRequirements", "paintProducerOutput", "washingCarsSaveDatas",
                            "paintingWallColors"})
        EXPECT_FALSE(saved.contains(key)) << key;
    EXPECT_FALSE(saved["isWaterProducerBuilt"].get<bool>());
    // The file is pretty-printed, one key per line, in declaration order.
    const std::string text = ReadText(SaveFile());
    EXPECT_EQ(text.rfind("{\n  \"level\": 1,\n  \"bicycleSupportCount\": 0,\n", 0), 0u);
}

TEST_F(SavedProgressTest, AnEmptiedStartingStackStaysEmptyAfterARelaunch) {
    {
        Run run(Plain());
        ASSERT_TRUE(run.started);
        Gameplay::Areas::StackArea& start = *run.Manager().startingStackArea;
        Gameplay::Areas::StackArea& carried = *run.Manager().player->inventory;
        // Moves the items straight from stack to stack, without walking the player there. Count
        // has to drop with every transfer for the loop to end.
        while (start.Count() > 0)
            start.TransferItemToArea(carried);
        run.Frames(2);
    }
    Run again(Plain());
    ASSERT_TRUE(again.started);
    // An empty saved stack must be told apart from no saved stack: the latter would be filled with
    // the level's 5 fresh batteries. Those 5 are expected on the player's back instead, so none is
    // lost or doubled.
    EXPECT_EQ(again.Manager().startingStackArea->Count(), 0);
    EXPECT_EQ(again.Manager().player->inventory->GetCountByType(ItemType::Battery), 5);
}

TEST_F(SavedProgressTest, ThreeOfFourSupportsComeBackAsTheFirstThreeWhateverTheOrderBuilt) {
    {
        Run run(Plain());
        ASSERT_TRUE(run.started);
        GameManager& manager = run.Manager();
        ASSERT_EQ(manager.bicycleSupports.size(), 4u);
        manager.batteryBuildArea->SetIsBuilded(true);
        run.Frames(2);
        // Support 0 is the one left out. The record holds only a number, bicycleSupportCount, so 3
        // comes back as supports 0, 1 and 2, and support 3, built in the first run, is open again
        // in the second.
        for (const int i : {3, 1, 2}) {
            Gameplay::BuildArea* area = manager.bicycleSupports[i]->ParentBuildArea();
            ASSERT_TRUE(area) << i;
            area->SetIsBuilded(true);
        }
        run.Frames(2);
    }
    Run again(Plain());
    ASSERT_TRUE(again.started);
    const GameManager& manager = again.Manager();
    EXPECT_TRUE(manager.batteryBuildArea->IsBuilded());
    for (int i = 0; i < 4; ++i) {
        const Gameplay::BuildArea* area = manager.bicycleSupports[i]->ParentBuildArea();
        ASSERT_TRUE(area) << i;
        EXPECT_EQ(area->IsBuilded(), i < 3) << i;
    }
}

TEST_F(SavedProgressTest, DebugModeBuildsAndStocksEveryMachineAndLeavesTheFileAndLevelAlone) {
    WriteText(SaveFile(), "not a record");
    Options options = Plain();
    options.debugLevel = 8;  // all three jobs
    {
        Run run(options);
        ASSERT_TRUE(run.started);
        const GameManager& manager = run.Manager();
        EXPECT_EQ(manager.CurrentLevel(), 8);
        for (const auto* area : {manager.batteryBuildArea.Get(), manager.waterBuildArea.Get(),
                                 manager.paintBuildArea.Get()})
            EXPECT_TRUE(area->IsBuilded());
        for (const auto& support : manager.bicycleSupports)
            EXPECT_TRUE(support->ParentBuildArea()->IsBuilded());
        struct Stock {
            const Gameplay::Areas::StackArea* stack;
            ItemType kind;
            int count;
        };
        const Stock stocks[] = {
            {manager.batteryProducer->outputStackArea.Get(), ItemType::Battery, 5},
            {manager.waterProducer->inputStackArea.Get(), ItemType::Battery, 5},
            {manager.waterProducer->outputStackArea.Get(), ItemType::Water, 6},
            {manager.paintProducer->inputStackArea.Get(), ItemType::Water, 5},
            {manager.paintProducer->outputStackArea.Get(), ItemType::Paint, 7},
            {manager.startingStackArea.Get(), ItemType::Battery, 10},
        };
        for (const Stock& stock : stocks) {
            ASSERT_TRUE(stock.stack);
            EXPECT_EQ(stock.stack->GetCountByType(stock.kind), stock.count)
                << stock.stack->GetObject().Path();
        }
        EXPECT_EQ(ReadText(SaveFile()), "not a record");  // not read, not cleared
        EXPECT_TRUE(KeptAside().empty());
    }
    // Nor written at the quit (compared whole: a record would print 17 MB).
    EXPECT_TRUE(ReadText(SaveFile()) == "not a record");
    EXPECT_FALSE(Engine::Platform::Preferences(folder / "preferences.json").HasKey("level"));
}

// A debug run plays its preset yard and writes it to a file of its own: the player's level-2
// record is still there, byte for byte, after a debug run is quit, paused and completed.
TEST_F(SavedProgressTest, ADebugRunLeavesThePlayersRecordByteForByte) {
    SaveLevel(2);
    {
        Run run(Plain(), 60);
        ASSERT_TRUE(run.started);
        ASSERT_EQ(run.Manager().CurrentLevel(), 2);
    }
    const std::string record = ReadText(SaveFile());
    ASSERT_TRUE(json::parse(record).contains("washingCarsSaveDatas"));
    Options debug = Plain();
    debug.debugLevel = 8;
    debug.mobile = true;  // so that a pause saves too
    {
        Run run(debug, 60 * 4);
        ASSERT_TRUE(run.started);
        ASSERT_EQ(run.Manager().CurrentLevel(), 8);
        run.session.Runtime().Pause(true);
        run.Frames(2);
    }
    EXPECT_TRUE(ReadText(SaveFile()) == record) << "the player's record changed";
    EXPECT_TRUE(json::parse(ReadText(folder / "debug-data.json")).contains("paintingWallColors"));
    {
        // A debug level that completes at once: its completion empties its own file only.
        Run run(debug, 2);
        ASSERT_TRUE(run.started);
        run.Manager().levels = {Models::LevelInfo{}};
        run.Frames(3);
        ASSERT_TRUE(run.Manager().IsLevelCompleted());
    }
    EXPECT_TRUE(ReadText(SaveFile()) == record) << "the player's record changed";
    EXPECT_EQ(ReadText(folder / "debug-data.json"), "");
    Run again(Plain());
    ASSERT_TRUE(again.started);
    EXPECT_EQ(again.Manager().CurrentLevel(), 2);
    EXPECT_FALSE(again.Manager().paintBuildArea->IsBuilded());
}

// Through scripted input: on a mobile platform a pause 2 s after the start writes nothing, nor
// does its return at 2.5 s; a pause at 4 s writes the record (off the main thread); the quit at
// the end writes it again.
TEST_F(SavedProgressTest, OnMobileOnlyAPauseAfterThreeSecondsSaves) {
    const std::filesystem::path script = folder / "pauses.json";
    WriteText(script, R"({"events": [{"t": 2.0, "type": "pause"}, {"t": 2.5, "type": "resume"},
                                     {"t": 4.0, "type": "pause"}]})");
    Options options = Plain();
    options.mobile = true;
    options.inputFile = script.string();
    options.seconds = 4.5;
    Engine::Platform::LogCapture log;
    ASSERT_EQ(RunHeadless(options), 0);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) {
        if (line.text.starts_with("[HP] Time =") || line.text == "[HP] DATA SAVED" ||
            line.text.starts_with("[HP] Application"))
            lines.push_back(line.text);
    }
    ASSERT_EQ(lines.size(), 9u) << ::testing::PrintToString(lines);
    const double times[] = {2.0, 2.5, 4.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[2 * i], "[HP] Application paused or resumed");
        EXPECT_NEAR(std::stod(lines[2 * i + 1].substr(12)), times[i], 0.02) << lines[2 * i + 1];
    }
    // The pause's save lands while play goes on, at the latest when the quit waits for it.
    std::vector<std::string> rest(lines.begin() + 6, lines.end() - 1);
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"[HP] Application quitting", "[HP] DATA SAVED"}));
    EXPECT_EQ(lines.back(), "[HP] DATA SAVED");
    EXPECT_TRUE(json::parse(ReadText(SaveFile())).contains("startingStackArea"));
}

// Pause and resume a thousand times in a level: every record written loads back, and the file
// at the end is the yard as it was left.
TEST_F(SavedProgressTest, AThousandPausesAndResumesLeaveALoadableRecord) {
    Options options = Plain();
    options.mobile = true;
    // Four seconds of play come first, because pauses in the first three save nothing and the loop
    // would then have no record to load.
    Run run(options, 60 * 4);
    ASSERT_TRUE(run.started);
    for (int i = 0; i < 1000; ++i) {
        // Even steps pause and odd steps resume, with one frame played after each.
        run.session.Runtime().Pause(i % 2 == 0);
        run.Frames(1);
        if (i % 100 == 99) {
            // Reached ten times, at i = 99, 199 and so on up to 999. The session is still running
            // and the last pause was two frames ago, so whatever the file holds at that moment has
            // to be a whole record.
            const auto loaded = GameManager::Load();
            ASSERT_TRUE(loaded.has_value()) << i;
            EXPECT_TRUE(loaded->startingStackArea.has_value());
        }
    }
    // A record found to be damaged would have been moved aside under a "data.json.bad-" name.
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(SavedProgressTest, APauseOffMobileLogsButWritesNothing) {
    // Four seconds is past the point where a pause would save on mobile, so the platform is the
    // only thing left to keep the file from being written.
    Run run(Plain(), 60 * 4);
    run.session.Runtime().Pause(true);
    // Has to be checked while the run is alive, as its end is a quit, and that does write the
    // file.
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
}

// A damaged file is no saved progress: the level starts fresh, the file is kept aside under
// another name, one warning names it and the field, and the level number stays.
TEST_F(SavedProgressTest, ABadFileStartsTheLevelFreshAndIsKeptAside) {
    const std::string wallOfTwoPixels =
        R"({"paintingWallColors": [{"r": 1, "g": 2, "b": 3, "a": 4}, {"r": 1, "g": 2, "b": 3, "a": 4}],
            "paintingWallRequirement": {"type": 2, "count": 3, "completed": 0}})";
    struct Case {
        const char* name;
        std::string text;
        int level;
        const char* field;  // named in the warning
    };
    const Case cases[] = {
        {"truncated", R"({"level": 0, "bicycleSupportCount": 2, "startingStackArea": [0, 0)", 1,
         "line 1"},
        {"garbage", "\x01\x02 this is not JSON", 1, "line 1"},
        {"not a record", "[1, 2, 3]", 1, "object"},
        {"kind outside 0..2", R"({"startingStackArea": [0, 3]})", 1, "startingStackArea[1]"},
        {"negative count",
         R"({"batteryBuildRequirements": [{"type": 0, "count": -4, "completed": 0}]})", 1,
         "batteryBuildRequirements[0].count"},
        {"wall of the wrong size", wallOfTwoPixels, 8, "paintingWallColors"},
        {"too many items", ManyItems(), 1, "inventory"},
        {"deep nesting",
         R"({"inventory": )" + std::string(100000, '[') + std::string(100000, ']') + "}", 1,
         "nested deeper"},
        // Records that read well but do not fit the yard they would be applied to.
        {"a record of another level",
         R"({"level": 3, "bicycleSupportCount": 1, "isBatteryProducerBuilt": true})", 1, "level"},
        {"1,000 batteries on a back of 10", R"({"inventory": )" + Batteries(1000) + "}", 1,
         "inventory"},
        {"more on the starting stack than it was given",
         R"({"startingStackArea": )" + Batteries(6) + "}", 1, "startingStackArea"},
        {"more in a machine than it holds",
         R"({"isBatteryProducerBuilt": true,
            "batteryProducerOutput": )" +
             Batteries(500) + "}",
         1, "batteryProducerOutput"},
        {"more leaves collected than the lawn has", R"({"leavesPosition": [],
            "leafBlowerRequirement": {"type": 0, "count": 5, "completed": 0},
            "leafBlowerCompleted": 300})",
         1, "leafBlowerCompleted"},
        {"a leaf off its lawn",
         R"({"leavesPosition": )" + Leaves(0, R"({"x": 9999, "y": 0, "z": 9999})") + R"(,
            "leafBlowerRequirement": {"type": 0, "count": 5, "completed": 0},
            "leafBlowerCompleted": 59})",
         1, "leavesPosition[0]"},
        {"no leaves left on an unfinished job", R"({"leavesPosition": [],
            "leafBlowerRequirement": {"type": 0, "count": 5, "completed": 0},
            "leafBlowerCompleted": 10})",
         1, "leavesPosition"},
        {"three cars on a two-car level", R"({"washingCarsSaveDatas": )" + Cars(3) + R"(,
            "washingCarsRequirement": {"type": 1, "count": 3, "completed": 0}})",
         3, "washingCarsSaveDatas"},
        {"more stations built than the yard has",
         R"({"isBatteryProducerBuilt": true, "bicycleSupportCount": 5})", 1, "bicycleSupportCount"},
        {"more delivered to a station than it asks for",
         R"({"leavesPosition": )" + Leaves(60) +
             R"(,
            "leafBlowerRequirement": {"type": 0, "count": 5, "completed": 7}})",
         1, "leafBlowerRequirement"},
        {"more delivered to a site than it asks for",
         R"({"batteryBuildRequirements": [{"type": 0, "count": 1, "completed": 3}]})", 1,
         "batteryBuildRequirements[0]"},
        {"more cars washed than the level has", R"({"washingCarsSaveDatas": )" + Cars(1) + R"(,
            "washingCarsRequirement": {"type": 1, "count": 3, "completed": 0},
            "washingCarsCompleted": 3})",
         2, "washingCarsCompleted"},
    };
    // The starting batteries of a fresh level 1 (leaves), 2 and 3 (leaves, cars) and 8 (all).
    const auto fresh = [](const int level) { return level == 1 ? 5 : level == 8 ? 10 : 8; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SaveLevel(c.level);
        WriteText(SaveFile(), c.text);
        Engine::Platform::LogCapture log;
        {
            Run run(Plain());
            ASSERT_TRUE(run.started);
            const GameManager& manager = run.Manager();
            EXPECT_EQ(manager.CurrentLevel(), c.level);
            EXPECT_EQ(manager.startingStackArea->GetCountByType(ItemType::Battery), fresh(c.level));
            EXPECT_FALSE(manager.batteryBuildArea->IsBuilded());
        }
        int warnings = 0;
        for (const auto& line : log.Lines()) {
            if (line.level != Engine::Platform::LogLevel::Warning) continue;
            ++warnings;
            EXPECT_NE(line.text.find("data.json"), std::string::npos) << line.text;
            EXPECT_NE(line.text.find(c.field), std::string::npos) << line.text;
        }
        EXPECT_EQ(warnings, 1);
        const auto kept = KeptAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadText(kept[0]), c.text);
        EXPECT_EQ(Engine::Platform::Preferences(folder / "preferences.json").GetInt("level"),
                  c.level);
    }
}

// A record saved before records named their level is taken as the level played today; one
// that names it is too.
TEST_F(SavedProgressTest, ARecordOfNoLevelOrOfThisLevelIsApplied) {
    for (const int level : {0, 2}) {
        SCOPED_TRACE(level);
        SaveLevel(2);
        WriteText(SaveFile(), R"({"level": )" + std::to_string(level) +
                                  R"(, "startingStackArea": [1, 1], "inventory": [0]})");
        Engine::Platform::LogCapture log;
        Run run(Plain());
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.Manager().CurrentLevel(), 2);
        EXPECT_EQ(run.Manager().startingStackArea->GetCountByType(ItemType::Water), 2);
        EXPECT_EQ(run.Manager().startingStackArea->Count(), 2);
        EXPECT_EQ(log.Count(Engine::Platform::LogLevel::Warning, ""), 0u);
        EXPECT_TRUE(KeptAside().empty());
    }
}

// The run ended between the completion's two writes: the next level is stored, the finished
// level's record not yet emptied. That record is no progress and no damage either.
TEST_F(SavedProgressTest, TheRecordOfTheLevelJustCompletedIsDroppedQuietly) {
    SaveLevel(3);
    WriteText(SaveFile(), R"({"level": 2, "startingStackArea": [1, 1]})");
    Engine::Platform::LogCapture log;
    Run run(Plain());
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.Manager().CurrentLevel(), 3);
    EXPECT_EQ(run.Manager().startingStackArea->GetCountByType(ItemType::Battery), 8);
    EXPECT_EQ(log.Count(Engine::Platform::LogLevel::Warning, ""), 0u);
    EXPECT_TRUE(KeptAside().empty());
}

// The preferences lose their closing brace beside a level-8 record: the damaged file is kept
// aside with one warning, and the level comes back from the record, yard and all.
TEST_F(SavedProgressTest, ADamagedPreferencesFileKeepsThePlayerAtTheRecordsLevel) {
    SaveLevel(8);
    {
        Run run(Plain());
        ASSERT_TRUE(run.started);
        run.Manager().batteryBuildArea->SetIsBuilded(true);
        run.Frames(2);
    }
    ASSERT_EQ(json::parse(ReadText(SaveFile()))["level"], 8);
    const std::filesystem::path preferences = folder / "preferences.json";
    WriteText(preferences, R"({"level": 8)");
    Engine::Platform::LogCapture log;
    {
        Run run(Plain());
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.Manager().CurrentLevel(), 8);
        EXPECT_TRUE(run.Manager().batteryBuildArea->IsBuilded());
    }
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines()) {
        if (line.level == Engine::Platform::LogLevel::Warning) warnings.push_back(line.text);
    }
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("preferences.json.bad-"), std::string::npos) << warnings[0];
    EXPECT_TRUE(KeptAside().empty());
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("preferences.json.bad-"))
            kept.push_back(ReadText(entry.path()));
    }
    EXPECT_EQ(kept, std::vector<std::string>{R"({"level": 8)"});
    // The level is stored again, so every later start is level 8 too.
    EXPECT_EQ(Engine::Platform::Preferences(preferences).GetInt("level"), 8);
}

// Quit half-way through a level and start again: the same machines, stacks, leaves, cars, wall
// and progress, as the two runs' scene dumps and progress files show.
TEST_F(SavedProgressTest, QuittingHalfWayAndStartingAgainResumesTheSameYard) {
    SaveLevel(8);
    Options first = Headless(150.0);
    first.autoplay = true;
    // Both runs use the same dump file and the same "data.json", so the first run's dump and
    // record have to be read into memory before the second run overwrites them.
    const json before = RunAndDump(first);
    const json savedBefore = json::parse(ReadText(SaveFile()));
    // One frame long and without the bot, so the second dump shows what was restored with as
    // little new play as possible.
    Options second = Headless(kFrame);
    const json after = RunAndDump(second);
    const json savedAfter = json::parse(ReadText(SaveFile()));

    const json& a = before["objects"];
    const json& b = after["objects"];
    using Testing::Fields;
    int built = 0;
    for (const std::string area :
         {"BatteryProducer", "WaterProducer", "PaintProducer", "Supports/Area0", "Supports/Area1",
          "Supports/Area2", "Supports/Area3"}) {
        const std::string type = "Brightyard::Gameplay::BuildArea";
        EXPECT_EQ(Fields(a, area, type)["_isBuilded"], Fields(b, area, type)["_isBuilded"]) << area;
        built += Fields(a, area, type)["_isBuilded"].get<bool>();
    }
    // Guards against an empty comparison: if the bot had built next to nothing, the two runs would
    // agree without proving anything.
    EXPECT_GE(built, 2) << "the bot should have built something to resume";
    // Reduces each item to its kind, the text between the last slash and the bracket after it. In
    // a path such as "Player/Back/Battery[3]" the slash is at 11 and the bracket at 19, so 19 - 11
    // - 1 = 7 characters give "Battery". The order of the stack is kept.
    const auto kinds = [](const json& objects, const std::string& path) {
        std::vector<std::string> names;
        for (const json& item :
             Fields(objects, path, "Brightyard::Gameplay::Areas::StackArea")["_items"]) {
            const std::string name = item.get<std::string>();
            names.push_back(name.substr(name.rfind('/') + 1,
                                        name.find('[', name.rfind('/')) - name.rfind('/') - 1));
        }
        return names;
    };
    for (const std::string stack :
         {"StartingStack", "Player/Back", "BatteryProducer/Machine/Output",
          "WaterProducer/Machine/Output", "PaintProducer/Machine/Output"})
        EXPECT_EQ(kinds(a, stack), kinds(b, stack)) << stack;
    // In the one frame the second run plays, a machine may take its next input onto its belt.
    for (const std::string stack : {"WaterProducer/Machine/Input", "PaintProducer/Machine/Input"}) {
        std::vector<std::string> restored = kinds(b, stack);
        const std::vector<std::string> saved = kinds(a, stack);
        // Allows for exactly one item gone from the end: with 5 saved and 4 restored, the last
        // saved kind is added back and the other four must still match in order. Two missing items
        // fail.
        if (restored.size() + 1 == saved.size()) restored.push_back(saved.back());
        EXPECT_EQ(saved, restored) << stack;
    }
    for (const auto& [path, type] :
         {std::pair<std::string, std::string>{
              "Jobs/Leaves", "Brightyard::Gameplay::Actions::CleaningLeavesAction"},
          {"Jobs/Cars", "Brightyard::Gameplay::Actions::WashingCarsAction"},
          {"Jobs/Wall", "Brightyard::Gameplay::Actions::PaintingWallAction"}}) {
        for (const char* field : {"TotalObjective", "CompletedObjective", "CurrentRound"})
            EXPECT_EQ(Fields(a, path, type)[field], Fields(b, path, type)[field]) << path << field;
    }
    EXPECT_EQ(Fields(a, "Jobs/Wall",
                     "Brightyard::Gameplay::Actions::PaintingWallAction")["PaintProgress"],
              Fields(b, "Jobs/Wall",
                     "Brightyard::Gameplay::Actions::PaintingWallAction")["PaintProgress"]);
    // Only the number of leaves is compared in the scenes; where they lie is compared through the
    // records below.
    EXPECT_EQ(
        Fields(a, "Jobs/Leaves", "Brightyard::Gameplay::Actions::CleaningLeavesAction")["_leaves"]
            .size(),
        Fields(b, "Jobs/Leaves", "Brightyard::Gameplay::Actions::CleaningLeavesAction")["_leaves"]
            .size());
    // The pictures and leaves come back pixel for pixel and leaf for leaf.
    for (const char* key : {"leavesPosition", "washingCarsSaveDatas", "paintingWallColors",
                            "paintingWallProgress", "bicycleSupportCount"})
        EXPECT_EQ(savedBefore[key], savedAfter[key]) << key;
}

// The tiles and rings a dump shows, by object path: whether each is on screen.
std::map<std::string, bool> TilesAndRings(const json& objects, const std::string& parent = "") {
    std::map<std::string, bool> shown;
    for (const json& object : objects) {
        const std::string path = parent + "/" + object["name"].get<std::string>();
        for (const json& component : object["components"]) {
            const std::string type = component["type"];
            if (type.ends_with("::CircleProgress") || type.ends_with("::UIItem") ||
                type.ends_with("::UIStackInspector"))
                shown[path] = object["activeInHierarchy"];
        }
        if (object.contains("children")) shown.merge(TilesAndRings(object["children"], path));
    }
    return shown;
}

// Level 6 after four minutes of the bot: the leaves and the car are done, the wall is not. A
// quit and a relaunch show every tile and ring as they were: a finished job's station asks
// for nothing and its ring stays hidden.
TEST_F(SavedProgressTest, FinishedJobsLookTheSameAfterARelaunch) {
    SaveLevel(6);
    Options first = Headless(240.0);
    first.autoplay = true;
    const json before = RunAndDump(first);
    const json after = RunAndDump(Headless(kFrame));
    using Testing::Fields;
    const auto done = [](const json& objects, const std::string& path, const std::string& type) {
        const json& job = Fields(objects, path, "Brightyard::Gameplay::Actions::" + type);
        return job["CompletedObjective"].get<int>() >= job["TotalObjective"].get<int>();
    };
    ASSERT_TRUE(done(before["objects"], "Jobs/Leaves", "CleaningLeavesAction"));
    ASSERT_TRUE(done(before["objects"], "Jobs/Cars", "WashingCarsAction"));
    ASSERT_FALSE(done(before["objects"], "Jobs/Wall", "PaintingWallAction"));
    EXPECT_TRUE(done(after["objects"], "Jobs/Leaves", "CleaningLeavesAction"));
    EXPECT_TRUE(done(after["objects"], "Jobs/Cars", "WashingCarsAction"));
    const std::map<std::string, bool> quit = TilesAndRings(before["objects"]);
    const std::map<std::string, bool> relaunched = TilesAndRings(after["objects"]);
    ASSERT_GE(quit.size(), 10u);
    for (const auto& [path, shown] : quit) {
        ASSERT_TRUE(relaunched.contains(path)) << path;
        EXPECT_EQ(relaunched.at(path), shown) << path;
    }
    EXPECT_FALSE(quit.at("/Jobs/Leaves/Station/Tile"));
    EXPECT_FALSE(quit.at("/Jobs/Leaves/Ring"));
}

}  // namespace
}  // namespace Brightyard::App
