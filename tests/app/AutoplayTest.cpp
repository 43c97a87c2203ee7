// The autoplay bot on the shipped yard: through the pointer alone it builds every machine and
// station, the water machine's output gets water, and it plays the eight levels of the table in
// a row, each in two to five minutes of game time, through every closing scene.
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Producers/PaintProducer.h"
#include "Brightyard/Gameplay/Producers/WaterProducer.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"
#include "app/HeadlessRunner.h"
#include "app/LiveYard.h"
#include "app/PlayTest.h"
#include "app/SceneDumpReading.h"
#include "app/Session.h"

namespace Brightyard::App {
namespace {

using Engine::Input::Input;
using nlohmann::json;

constexpr double kSeconds = 120.0;
constexpr float kFrameTime = 1.0f / 60.0f;

using Testing::Fields;
using Testing::FindObject;

class AutoplayTest : public Testing::PlayTest {
protected:
    Options Headless(const bool autoplay) const {
        Options options = PlayTest::Headless(kSeconds);
        options.autoplay = autoplay;
        return options;
    }
    json RunAndDump(const bool autoplay) const { return PlayTest::RunAndDump(Headless(autoplay)); }
    std::vector<std::string> Built() const {
        std::vector<std::string> built;
        for (const json& event : Progressions())
            built.push_back(event["progression02"]);
        return built;
    }
};

// Level 8 needs every machine; shortly before its end the paint is on the wall.
TEST_F(AutoplayTest, HeadlessBuildsEveryMachineAndStationWithoutErrors) {
    Engine::Platform::LogCapture log;
    std::ofstream(folder / "preferences.json") << "{\"level\": 8}";
    Options options = PlayTest::Headless(255.0);
    options.autoplay = true;
    const json dump = PlayTest::RunAndDump(options);
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, Engine::Platform::LogLevel::Error) << line.text;
    const json& objects = dump["objects"];
    const std::string buildArea = "Brightyard::Gameplay::BuildArea";
    for (const std::string area :
         {"BatteryProducer", "WaterProducer", "PaintProducer", "Supports/Area0", "Supports/Area1",
          "Supports/Area2", "Supports/Area3"})
        EXPECT_TRUE(Fields(objects, area, buildArea)["_isBuilded"].get<bool>()) << area;
    // Each station's worker walked in, so the stations speed the batteries up.
    for (int i = 0; i < 4; ++i) {
        const std::string station = "Supports/Support" + std::to_string(i) + "/Machine";
        EXPECT_TRUE(
            Fields(objects, station, "Brightyard::Gameplay::Supports::BicycleSupport")["IsActive"]
                .get<bool>())
            << station;
    }
    // Paint comes only from water the bot carried from the water machine's output.
    EXPECT_GT(Fields(objects, "Jobs/Wall",
                     "Brightyard::Gameplay::Actions::PaintingWallAction")["PaintProgress"]
                  .get<float>(),
              0.0f);

    std::vector<std::string> built = Built();
    ASSERT_GE(built.size(), 2u);
    EXPECT_EQ(built[0], "battery_producer");
    // The jobs done by the way; the rest are the seven builds.
    EXPECT_EQ(std::erase(built, "cleaning_leaves"), 1u);
    EXPECT_EQ(std::erase(built, "washing_cars"), 1u);
    EXPECT_EQ(built[1], "water_producer");
    EXPECT_EQ(built.size(), 7u);
}

// From a fresh folder, eight levels in a row through the closing scenes and reloads: each line
// names its level and jobs, each level sends each of its jobs once, and the stored level ends
// at 9.
TEST_F(AutoplayTest, PlaysTheEightLevelsOfTheTableInARowFromAFreshStart) {
    Options options = PlayTest::Headless(0.0);
    options.seconds.reset();
    options.autoplay = true;
    options.levels = 8;
    Engine::Platform::LogCapture log;
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunHeadless(options), 0);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.Count(Engine::Platform::LogLevel::Info, "Level completed! ("), 8u);
    std::ifstream preferences(folder / "preferences.json");
    EXPECT_EQ(json::parse(preferences)["level"], 9);

    const char* jobs[] = {"leaves",       "leaves, 1 car",       "leaves, 2 cars",
                          "leaves, wall", "1 car, wall",         "leaves, 1 car, wall",
                          "2 cars, wall", "leaves, 2 cars, wall"};
    std::istringstream lines(printed);
    std::string line;
    for (int level = 1; level <= 8; ++level) {
        ASSERT_TRUE(std::getline(lines, line)) << printed;
        SCOPED_TRACE(line);
        const std::string head =
            "Level " + std::to_string(level) + " [" + jobs[level - 1] + "]: completed in ";
        ASSERT_EQ(line.rfind(head, 0), 0u);
        const double seconds = std::stod(line.substr(head.size()));
        EXPECT_GE(seconds, 120.0);
        EXPECT_LE(seconds, 300.0);
        EXPECT_NE(line.find(" items moved"), std::string::npos);
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;

    // Each level's jobs reported once, under its own number.
    std::map<std::string, std::vector<std::string>> sent;
    for (const json& event : Progressions())
        sent[event["progression01"]].push_back(event["progression02"]);
    for (int level = 1; level <= 8; ++level) {
        const std::vector<std::string>& names = sent["level_" + std::to_string(level)];
        const std::string described = jobs[level - 1];
        const auto count = [&](const char* name) {
            return std::count(names.begin(), names.end(), name);
        };
        EXPECT_EQ(count("cleaning_leaves"), described.find("leaves") != std::string::npos) << level;
        EXPECT_EQ(count("washing_cars"), described.find("car") != std::string::npos) << level;
        EXPECT_EQ(count("painting_walls"), described.find("wall") != std::string::npos) << level;
    }
}

TEST_F(AutoplayTest, AShortRunSaysWhichLevelWasNotCompleted) {
    Options options = PlayTest::Headless(30.0);
    options.autoplay = true;
    options.levels = 1;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RunHeadless(options), 1);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("Level 1 [leaves]: NOT completed after 30.0 s of game time", 0), 0u)
        << printed;
}

TEST_F(AutoplayTest, WithoutTheOptionNobodyPlays) {
    const json dump = RunAndDump(false);
    EXPECT_FALSE(
        Fields(dump["objects"], "BatteryProducer", "Brightyard::Gameplay::BuildArea")["_isBuilded"]
            .get<bool>());
    EXPECT_TRUE(Built().empty());
}

// Frame by frame, as the headless runner steps it: the finger never goes down and up in one
// frame (the joystick would miss the release), the player never carries past its limit, and
// water lands on the water machine's output.
TEST_F(AutoplayTest, DrivesThePointerOneEdgePerFrameAndGetsWaterOut) {
    std::ofstream(folder / "preferences.json") << "{\"level\": 5}";  // cars and wall: water first
    const Options options = Headless(true);
    Session session(options);
    Input::SetScreenSize(540, 960);
    ASSERT_TRUE(session.Start());
    Autoplay bot;
    int presses = 0;
    int waterFrames = 0;
    const long frames = static_cast<long>(kSeconds / kFrameTime);
    for (long frame = 0; frame < frames; ++frame) {
        Input::BeginFrame();
        bot.Step();
        ASSERT_FALSE(Input::PointerDown() && Input::PointerUp()) << "frame " << frame;
        EXPECT_EQ(Input::PointerHeld(), bot.IsHeld());
        presses += Input::PointerDown();
        session.Runtime().Frame(kFrameTime);

        const auto* manager = Manager::GameManager::Instance();
        ASSERT_TRUE(manager && manager->player && manager->waterProducer);
        const Gameplay::Areas::StackArea& carried = *manager->player->inventory;
        ASSERT_LE(carried.Count(), carried.Limit()) << "frame " << frame;
        const Gameplay::Areas::StackArea& output = *manager->waterProducer->outputStackArea;
        waterFrames += output.GetCountByType(Definitions::ItemType::Water) > 0;
    }
    EXPECT_GT(presses, 5);  // it walks between goals rather than holding one long drag
    EXPECT_GT(waterFrames, 0);
    EXPECT_TRUE(session.Finish());
}

// Over a minute of the bot's play, paint made from water all along: every item copy the pool
// has handed out is in a stack, but for the few on their way (on a belt, or flying to a build
// area). Used water that stayed in the mixer would pile up here, in use for ever.
TEST(AutoplayPoolTest, HandedOutItemsAreInStacksOrOnTheirWay) {
    Testing::LiveYard yard(540, 960, 5);  // a level of cars and the wall: water and paint
    ASSERT_TRUE(yard.started);
    yard.autoplay = true;
    yard.Frames(60 * 60);
    const auto* manager = Manager::GameManager::Instance();
    ASSERT_TRUE(manager && manager->paintProducer);
    ASSERT_TRUE(
        yard.Until([&] { return manager->paintProducer->outputStackArea->Count() > 0; }, 100.0f));
    ASSERT_FALSE(manager->IsLevelCompleted());
    std::vector<const Engine::Core::Object*> stacked;
    for (const auto& object : yard.Scene().Objects()) {
        if (const auto* stack = object->FindComponent<Gameplay::Areas::StackArea>()) {
            for (const auto& item : stack->Items())
                stacked.push_back(&item->GetObject());
        }
    }
    const auto* pooler = Hollowpine::Scripts::Gameplay::ObjectPooler::Instance();
    for (const char* kind : {"Battery", "Water", "Paint"}) {
        int away = 0;
        for (const Engine::Core::Object* copy : pooler->QueueOf(kind)) {
            if (copy->ActiveSelf() &&
                std::find(stacked.begin(), stacked.end(), copy) == stacked.end())
                ++away;
        }
        EXPECT_LE(away, 2) << kind;
    }
}

TEST(AutoplayWithoutGame, KeepsTheFingerUp) {
    Input::Reset();
    Autoplay bot;
    for (int frame = 0; frame < 3; ++frame) {
        Input::BeginFrame();
        bot.Step();
        EXPECT_FALSE(Input::PointerHeld());
    }
    EXPECT_EQ(bot.CurrentGoal(), Autoplay::Goal::None);
}

}  // namespace
}  // namespace Brightyard::App
