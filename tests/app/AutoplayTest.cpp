// The autoplay bot on the shipped yard: through the pointer alone it builds every machine and
// station, the water machine's output gets water, and it completes the levels of the table.
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// Level 1 clears leaves only: the bot builds the battery producer and every station, and the
// water and paint sites, which the level does without, stay hidden and unbuilt.
TEST_F(AutoplayTest, HeadlessBuildsTheLevelsMachinesAndStationsWithoutErrors) {
    Engine::Platform::LogCapture log;
    const json dump = RunAndDump(true);
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, Engine::Platform::LogLevel::Error) << line.text;
    const json& objects = dump["objects"];
    const std::string buildArea = "Brightyard::Gameplay::BuildArea";
    for (const std::string area : {"BatteryProducer", "Supports/Area0", "Supports/Area1",
                                   "Supports/Area2", "Supports/Area3"})
        EXPECT_TRUE(Fields(objects, area, buildArea)["_isBuilded"].get<bool>()) << area;
    for (const std::string area : {"WaterProducer", "PaintProducer"}) {
        const json* site = FindObject(objects, area);
        ASSERT_TRUE(site) << area;
        EXPECT_FALSE((*site)["active"].get<bool>()) << area;
        EXPECT_FALSE(Fields(objects, area, buildArea)["_isBuilded"].get<bool>()) << area;
    }
    // Each station's worker walked in, so the stations speed the batteries up.
    for (int i = 0; i < 4; ++i) {
        const std::string station = "Supports/Support" + std::to_string(i) + "/Machine";
        EXPECT_TRUE(
            Fields(objects, station, "Brightyard::Gameplay::Supports::BicycleSupport")["IsActive"]
                .get<bool>())
            << station;
    }

    std::vector<std::string> built = Built();
    ASSERT_GE(built.size(), 1u);
    EXPECT_EQ(built[0], "battery_producer");
    // Level 1's one job is done by the way; the rest are the five builds.
    EXPECT_EQ(std::erase(built, "cleaning_leaves"), 1u);
    EXPECT_EQ(std::count(built.begin(), built.end(), "bicycle_support"), 4);
    EXPECT_EQ(built.size(), 5u);
}

TEST_F(AutoplayTest, CompletesTheLevelsOfTheTableFromAFreshStart) {
    struct Case {
        int level;
        double seconds;
        std::vector<std::string> jobs;  // the level's jobs, each reported once
    };
    const Case cases[] = {
        {1, 90.0, {"cleaning_leaves"}},
        {2, 150.0, {"cleaning_leaves", "washing_cars"}},
        {3, 300.0, {"cleaning_leaves", "washing_cars", "painting_walls"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (c.level > 1)
            std::ofstream(folder / "preferences.json") << "{\"level\": " << c.level << "}";
        Options options = PlayTest::Headless(c.seconds);
        options.autoplay = true;
        Engine::Platform::LogCapture log;
        ASSERT_EQ(RunHeadless(options), 0);
        EXPECT_EQ(log.Count(Engine::Platform::LogLevel::Info, "Level completed! ("), 1u);
        std::ifstream preferences(folder / "preferences.json");
        EXPECT_EQ(json::parse(preferences)["level"], c.level + 1);
        const std::vector<std::string> sent = Built();
        for (const std::string& job : c.jobs)
            EXPECT_EQ(std::count(sent.begin(), sent.end(), job), 1) << job;
        for (const std::string other : {"cleaning_leaves", "washing_cars", "painting_walls"}) {
            if (std::find(c.jobs.begin(), c.jobs.end(), other) == c.jobs.end()) {
                EXPECT_EQ(std::count(sent.begin(), sent.end(), other), 0) << other;
            }
        }
    }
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
    SaveLevel(2);  // a car to wash, so water to make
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

// Three minutes of the bot's play, paint made from water all along: every item copy the pool
// has handed out is in a stack, but for the few on their way (on a belt, or flying to a build
// area). Used water that stayed in the mixer would pile up here, in use for ever.
TEST(AutoplayPoolTest, HandedOutItemsAreInStacksOrOnTheirWay) {
    Testing::LiveYard yard(540, 960, 3);  // paint is made at level 3
    ASSERT_TRUE(yard.started);
    yard.autoplay = true;
    yard.Frames(60 * 180);
    const auto* manager = Manager::GameManager::Instance();
    ASSERT_TRUE(manager && manager->paintProducer);
    EXPECT_GT(manager->paintProducer->outputStackArea->Count(), 0);
    std::vector<const Engine::Core::Object*> stacked;
    for (const auto& object : yard.Scene().Objects()) {
        if (const auto* stack = object->GetComponent<Gameplay::Areas::StackArea>()) {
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
