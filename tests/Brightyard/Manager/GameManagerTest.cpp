#include "Brightyard/Manager/GameManager.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../AnalyticsEvents.h"
#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/StandInJob.h"
#include "Brightyard/Gameplay/YardFixture.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Data/SceneDump.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Platform/Analytics.h"
#include "Engine/Platform/Attribution.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/TempFolder.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace {

using Brightyard::Manager::GameManager;
using Brightyard::Models::EnvironmentInfo;
using Brightyard::Models::LevelInfo;
using Brightyard::Testing::AnalyticsEvents;
using Engine::Platform::LogLevel;

using Leaves = Brightyard::Testing::StandInJob<Brightyard::Gameplay::Actions::CleaningLeavesAction>;
using Cars = Brightyard::Testing::StandInJob<Brightyard::Gameplay::Actions::WashingCarsAction>;
using Wall = Brightyard::Testing::StandInJob<Brightyard::Gameplay::Actions::PaintingWallAction>;

// Builds a table entry. The marker is stored as washingCarCount, where it merely tells entries
// apart while the car job is disabled.
LevelInfo Jobs(const bool leaves, const bool cars, const bool wall, const int marker = 0) {
    LevelInfo level;
    level.isCleaningLeavesEnabled = leaves;
    level.isWashingCarsEnabled = cars;
    level.washingCarCount = marker;
    level.isWallPaintingEnabled = wall;
    return level;
}

class GameManagerTest : public ::testing::Test {
protected:
    // A new, empty data folder per test: with nothing saved the level is 1, unless the test writes
    // the preference before the first frame.
    void SetUp() override { Engine::Platform::DataFolder::SetOverride(_folder.Path()); }
    void TearDown() override { Engine::Platform::DataFolder::SetOverride({}); }

    // The manager with three jobs, created now; Frame() then starts the saved level.
    GameManager& Build(std::vector<LevelInfo> levels, const int environments = 1) {
        Engine::Core::Scene& scene = _runtime.ActiveScene();
        // Keeps the components from being created until Build returns, so the manager finds its
        // jobs, levels and environments filled in when it is created.
        Engine::Core::Scene::Batch batch(scene);
        leaves = &scene.CreateObject("Leaves").AttachComponent<Leaves>();
        cars = &scene.CreateObject("Cars").AttachComponent<Cars>();
        wall = &scene.CreateObject("Wall").AttachComponent<Wall>();
        manager = &scene.CreateObject("GameManager").AttachComponent<GameManager>();
        manager->cleaningLeavesAction = leaves;
        manager->washingCarsAction = cars;
        manager->paintingWallAction = wall;
        manager->levels = std::move(levels);
        for (int i = 0; i < environments; ++i) {
            EnvironmentInfo environment;
            environment.environmentObject = &scene.CreateObject("Environment" + std::to_string(i));
            manager->environmentInfos.push_back(environment);
        }
        return *manager;
    }
    // The first call after Build starts the level; the completion watch makes its first evaluation
    // on the second.
    void Frame() { _runtime.Frame(1.0f / 60.0f); }

    Engine::Platform::TempFolder _folder;
    Engine::Core::Runtime _runtime;
    Leaves* leaves = nullptr;
    Cars* cars = nullptr;
    Wall* wall = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, ConstantsAndTypedInstance) {
    EXPECT_FLOAT_EQ(GameManager::ItemStackWaitTime, 0.05f);
    EXPECT_FLOAT_EQ(GameManager::StackAreaAnimationDuration, 0.5f);
    Build({Jobs(true, false, false)});
    // No frame has run: the instance is available as soon as the manager is created.
    EXPECT_EQ(GameManager::Instance(), manager);
}

TEST_F(GameManagerTest, LevelTableCyclesFromItsStart) {
    std::vector<LevelInfo> table;
    for (int i = 0; i < 5; ++i)
        table.push_back(Jobs(true, false, false, i));
    Build(table);
    Frame();
    // The entry is (level - 1) % 5, as levels count from 1: level 5 gives 4, level 6 gives 0 and
    // level 11 gives 10 % 5 = 0. Going back from 11 to 2 shows that the choice does not depend on
    // the level played before.
    const std::pair<int, int> cases[] = {{1, 0}, {5, 4}, {6, 0}, {11, 0}, {2, 1}};
    for (const auto& [level, entry] : cases) {
        manager->StartLevel(level);
        EXPECT_EQ(manager->Level().washingCarCount, entry) << "level " << level;
    }
}

TEST_F(GameManagerTest, EnvironmentIsChosenIndependentlyOfTheLevelTable) {
    Build({Jobs(true, false, false, 0), Jobs(true, false, false, 1), Jobs(true, false, false, 2)},
          2);
    Frame();
    // Level 4 has index 3: 3 % 3 = 0 in the level table but 3 % 2 = 1 among the environments, so
    // the two wrap separately.
    manager->StartLevel(4);
    EXPECT_EQ(manager->Level().washingCarCount, 0);
    EXPECT_EQ(manager->Environment(), &manager->environmentInfos[1]);
}

TEST_F(GameManagerTest, CreationHidesEveryEnvironmentAndTheLevelShowsItsOwn) {
    Engine::Platform::Preferences::Instance().SetInt("level", 2);
    // The render settings are reached through a static call and changed by the level start, so the
    // fog colour is noted here and put back at the end of the test.
    const Engine::Math::Color fog = Engine::Rendering::RenderSettings::Current().fogColor;
    Build({Jobs(true, false, false)}, 3);
    auto& floor = _runtime.ActiveScene().CreateObject("Floor");
    manager->floorMeshRenderer = &floor.AttachComponent<Engine::Rendering::MeshRenderer>();
    // Colours set after Build still count, because they are applied when the level starts and not
    // when the manager is created.
    manager->environmentInfos[1].floorColor = {0.2f, 0.6f, 0.3f, 1.0f};
    manager->environmentInfos[1].fogColor = {0.8f, 0.9f, 1.0f, 1.0f};
    // Checked before any frame, so the hiding has to come from the manager's creation and not from
    // the level start.
    for (const EnvironmentInfo& environment : manager->environmentInfos)
        EXPECT_FALSE(environment.environmentObject->ActiveSelf());
    Frame();  // the saved level 2 starts: the second of three environments
    ASSERT_EQ(manager->CurrentLevel(), 2);
    EXPECT_FALSE(manager->environmentInfos[0].environmentObject->ActiveSelf());
    EXPECT_TRUE(manager->environmentInfos[1].environmentObject->ActiveSelf());
    EXPECT_FALSE(manager->environmentInfos[2].environmentObject->ActiveSelf());
    EXPECT_EQ(manager->floorMeshRenderer->GetMaterial().color,
              manager->environmentInfos[1].floorColor);
    EXPECT_EQ(Engine::Rendering::RenderSettings::Current().fogColor,
              manager->environmentInfos[1].fogColor);
    Engine::Rendering::RenderSettings::Current().fogColor = fog;
}

TEST_F(GameManagerTest, AnEnvironmentMayColourTheGroundAndTheLawnAndGiveTheJobItsLeaves) {
    std::string error;
    const auto frost = Engine::Data::Prefab::FromText("frost", R"({"name": "Frost"})", error);
    const auto green = Engine::Data::Prefab::FromText("green", R"({"name": "Green"})", error);
    ASSERT_TRUE(frost && green) << error;
    struct Case {
        int level;
        Engine::Math::Vector4 ground, lawn;
        const char* leaf;
    };
    Build({Jobs(true, false, false)}, 2);
    auto& ground = _runtime.ActiveScene().CreateObject("Ground");
    manager->groundMeshRenderer = &ground.AttachComponent<Engine::Rendering::MeshRenderer>();
    auto& lawn = _runtime.ActiveScene().CreateObject("Lawn");
    manager->lawnMeshRenderer = &lawn.AttachComponent<Engine::Rendering::MeshRenderer>();
    // The job's own leaves, which have to remain in use for an environment that lists none.
    leaves->leavesPrefabs = {green};
    // Just entry 1 gets colours and leaves; entry 0 keeps its defaults, which stand for leaving
    // things as they are.
    manager->environmentInfos[1].groundColor = {0.8f, 0.85f, 0.9f, 1.0f};
    manager->environmentInfos[1].lawnColor = {0.6f, 0.75f, 0.6f, 1.0f};
    manager->environmentInfos[1].leavesPrefabs = {frost};
    Frame();
    // Entry 0 gives nothing of its own: the ground's and the lawn's materials and the job's
    // leaves stay.
    const Case cases[] = {{1, {1, 1, 1, 1}, {1, 1, 1, 1}, "Green"},
                          {2, {0.8f, 0.85f, 0.9f, 1}, {0.6f, 0.75f, 0.6f, 1}, "Frost"}};
    // Level 1 goes first, while the materials are still untouched, so white shows that entry 0 did
    // not colour them.
    for (const Case& c : cases) {
        manager->StartLevel(c.level);
        ASSERT_EQ(manager->CurrentLevel(), c.level);
        EXPECT_EQ(manager->groundMeshRenderer->GetMaterial().color, c.ground)
            << "level " << c.level;
        EXPECT_EQ(manager->lawnMeshRenderer->GetMaterial().color, c.lawn) << "level " << c.level;
        ASSERT_EQ(leaves->leavesPrefabs.size(), 1u);
        EXPECT_EQ(leaves->leavesPrefabs[0]->Name(), c.leaf) << "level " << c.level;
    }
}

TEST_F(GameManagerTest, CompletionRuleReadsOnlyTheEnabledJobs) {
    struct Case {
        bool leavesOn, carsOn, wallOn;
        bool leavesDone, carsDone, wallDone;
        bool completed;
    };
    // With no job enabled the level counts as completed. Otherwise each enabled job has to be
    // finished, and a finished job that is not enabled makes up for nothing, as the fourth and
    // sixth rows show.
    const Case cases[] = {
        {false, false, false, false, false, false, true},
        {true, false, true, true, false, true, true},  // the cars' state does not matter
        {true, false, true, true, false, false, false},
        {true, false, true, false, true, true, false},
        {false, true, false, false, true, false, true},
        {false, true, false, true, false, true, false},
        {true, true, true, true, true, true, true},
        {true, true, true, true, true, false, false},
        {false, false, true, false, false, true, true},
    };
    Build({Jobs(false, false, false)});
    for (const Case& c : cases) {
        // The table is replaced between calls and no frame is run: IsLevelCompleted works from the
        // table and the jobs as they are at the moment of the call.
        manager->levels = {Jobs(c.leavesOn, c.carsOn, c.wallOn)};
        leaves->finished = c.leavesDone;
        cars->finished = c.carsDone;
        wall->finished = c.wallDone;
        EXPECT_EQ(manager->IsLevelCompleted(), c.completed)
            << c.leavesOn << c.carsOn << c.wallOn << " done " << c.leavesDone << c.carsDone
            << c.wallDone;
    }
}

TEST_F(GameManagerTest, AnEnabledJobMissingFromTheSceneNeverFinishes) {
    Build({Jobs(false, true, false)});
    // The level still asks for car washing, so the absent job is treated as unfinished; passing
    // over it would complete the level with nothing done.
    manager->washingCarsAction = nullptr;
    EXPECT_FALSE(manager->IsLevelCompleted());
}

TEST_F(GameManagerTest, ALevelWithoutJobsCompletesOnTheFirstEvaluation) {
    Engine::Platform::Preferences::Instance().SetInt("level", 3);
    Build({Jobs(false, false, false)});
    // Created before the first frame, so a completion logged too early, in the starting frame,
    // would be caught as well.
    Engine::Platform::LogCapture log;
    Frame();  // start: the level starts and the watch begins waiting
    EXPECT_EQ(log.Count(LogLevel::Info, "Level completed!"), 0u);
    Frame();  // the watch's first evaluation
    EXPECT_EQ(log.Count(LogLevel::Info, "Level completed! (0 seconds)"), 1u);
    // Completing level 3 saves 3 + 1 = 4 as the next level.
    EXPECT_EQ(GameManager::SavedLevel(), 4);
    // The level still meets the rule in these frames, so a watch that kept evaluating would log
    // again and raise the saved level further.
    Frame();
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Info, "Level completed!"), 1u);  // once only
}

// The progress of a finished level is of no use: completion empties the file (through the save,
// so it is logged) and a quit during the closing sequence writes the same empty file.
TEST_F(GameManagerTest, CompletionEmptiesTheProgressFileAndTheNextLevelStartsFresh) {
    // Puts real progress into the file first, so there is something to empty. It happens before
    // the log capture begins, so this save is not part of the count below.
    ASSERT_TRUE(GameManager::Save(Brightyard::Models::SaveData::DebugPreset()));
    Build({Jobs(true, false, false), Jobs(false, false, false)});
    // Level 2 selects the second entry, which has no jobs and therefore completes by itself on the
    // second frame.
    Engine::Platform::Preferences::Instance().SetInt("level", 2);
    Engine::Platform::LogCapture log;
    Frame();
    Frame();
    EXPECT_EQ(GameManager::SavedLevel(), 3);
    EXPECT_EQ(log.Count(LogLevel::Info, "[HP] DATA SAVED"), 1u);
    // A starting value that differs from the expected one, so the empty text has to come from the
    // file.
    std::string text = "unread";
    ASSERT_TRUE(
        Engine::Platform::Files::Read(Brightyard::Manager::ProgressStore::Player().File(), text));
    EXPECT_EQ(text, "");
    // An empty file counts as no progress, not as a broken save, so the next level starts fresh.
    EXPECT_FALSE(GameManager::Load().has_value());
    EXPECT_FALSE(manager->GetSaveData().has_value());
    // Quitting saves too, and the finished level must not write its progress back into the emptied
    // file.
    _runtime.Quit();
    ASSERT_TRUE(
        Engine::Platform::Files::Read(Brightyard::Manager::ProgressStore::Player().File(), text));
    EXPECT_EQ(text, "");
}

TEST_F(GameManagerTest, WatchEndsTheLevelTheFrameBothEnabledJobsAreFinished) {
    Build({Jobs(true, false, true)});
    Engine::Platform::LogCapture log;
    Frame();
    leaves->finished = true;
    // Two frames with just the leaves done: the wall is enabled and unfinished, so the saved level
    // has to stay at 1.
    Frame();
    Frame();
    EXPECT_EQ(GameManager::SavedLevel(), 1);
    // The car job is not enabled, so leaving it unfinished must not hold the level back.
    cars->finished = false;
    wall->finished = true;
    // A single frame is enough, since the watch looks at the jobs once more in each frame until
    // the level is completed.
    Frame();
    EXPECT_EQ(GameManager::SavedLevel(), 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "Level completed!"), 1u);
}

TEST_F(GameManagerTest, EmptyLevelTableIsAnErrorNotACompletion) {
    Build({});
    Engine::Platform::LogCapture log;
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the level table is empty"));
    // Differs from a level without jobs, which is completed at once: with no table there is no
    // level to complete, and the saved level stays at 1.
    EXPECT_FALSE(manager->IsLevelCompleted());
    EXPECT_EQ(GameManager::SavedLevel(), 1);
    // Callers still get a reference they can read when the table is empty, with no job enabled in
    // it.
    const LevelInfo& level = manager->Level();  // a safe, empty entry
    EXPECT_FALSE(level.isCleaningLeavesEnabled || level.isWashingCarsEnabled ||
                 level.isWallPaintingEnabled);
}

TEST_F(GameManagerTest, StartUpAndCompletionReachTheAnalyticsInOrder) {
    Engine::Platform::Preferences::Instance().SetInt("level", 2);
    Build({Jobs(false, false, false)});
    Frame();
    // The first frame yields the events up to level_start, and this one yields level_complete.
    Frame();
    const std::vector<nlohmann::json> events = AnalyticsEvents();
    std::vector<std::string> names;
    for (const auto& event : events)
        names.push_back(event["event"]);
    const std::vector<std::string> expected{"initialize",  "attribution_start",
                                            "game_start",  "hide_debug_overlay",
                                            "level_start", "level_complete"};
    EXPECT_EQ(names, expected);
    // The names were compared without stopping the test, so this guards the indexing below against
    // a shorter list.
    ASSERT_EQ(events.size(), expected.size());
    EXPECT_EQ(events[4]["level"], 2);
    EXPECT_EQ(events[4]["attempt"], 1);
    EXPECT_EQ(events[5]["level"], 2);
    // The completion carries the same attempt number as the start it belongs to.
    EXPECT_EQ(events[5]["attempt"], 1);
    EXPECT_EQ(events[1]["environment"], "production");
}

TEST_F(GameManagerTest, ProgressionEventNamesTheLevel) {
    // The table has one entry, so level 7 plays entry 0; the event must still name the level
    // number and not the entry.
    Engine::Platform::Preferences::Instance().SetInt("level", 7);
    Build({Jobs(true, false, false)});
    // Starts the level, which gives the static call below a current level to name.
    Frame();
    GameManager::SendProgressionEvent(Engine::Platform::ProgressionStatus::Complete,
                                      "bicycle_support");
    const nlohmann::json last = AnalyticsEvents().back();
    EXPECT_EQ(last["event"], "progression");
    EXPECT_EQ(last["status"], "Complete");
    EXPECT_EQ(last["progression01"], "level_7");
    EXPECT_EQ(last["progression02"], "bicycle_support");
}

TEST_F(GameManagerTest, ScenesSetTheTablesAndTheDebugSwitches) {
    // The environment refers to its object by name, and the loader turns "Decor" into a reference
    // to the object listed above.
    const char* scene = R"({"objects": [
        {"name": "Decor", "components": []},
        {"name": "GameManager", "components": [{"type": "Brightyard::Manager::GameManager",
            "fields": {"isDebug": true, "debugLevel": 3, "workerSpawnPosition": [1, 0, 2],
                "levels": [{"isCleaningLeavesEnabled": true, "washingCarCount": 2},
                           {"isWashingCarsEnabled": true, "isWallPaintingEnabled": true}],
                "environmentInfos": [{"floorColor": [0.2, 0.6, 0.3, 1],
                    "fogColor": [0.8, 0.9, 1, 1], "environmentObject": "Decor"}]}}]}]})";
    std::string error;
    ASSERT_TRUE(
        Engine::Data::SceneFiles::LoadText(scene, "test scene", _runtime.ActiveScene(), &error))
        << error;
    GameManager* loaded = GameManager::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->isDebug);
    EXPECT_EQ(loaded->debugLevel, 3);
    EXPECT_EQ(loaded->workerSpawnPosition, Engine::Math::Vector3(1, 0, 2));
    // The size is asserted before indexing, so a table that failed to load stops the test here.
    ASSERT_EQ(loaded->levels.size(), 2u);
    EXPECT_TRUE(loaded->levels[0].isCleaningLeavesEnabled);
    EXPECT_EQ(loaded->levels[0].washingCarCount, 2);
    EXPECT_TRUE(loaded->levels[1].isWallPaintingEnabled);
    ASSERT_EQ(loaded->environmentInfos.size(), 1u);
    EXPECT_FLOAT_EQ(loaded->environmentInfos[0].floorColor.g, 0.6f);
    Engine::Core::Object* decor = loaded->environmentInfos[0].environmentObject.Get();
    ASSERT_NE(decor, nullptr);
    EXPECT_EQ(decor->Name(), "Decor");
    EXPECT_FALSE(decor->ActiveSelf());  // hidden at creation
    Frame();
    // Nothing is saved, so without the debug switch this would be level 1. Level 3 wraps to entry
    // 0 in the table of two, and to the single environment.
    EXPECT_EQ(loaded->CurrentLevel(), 3);  // debug level
    EXPECT_TRUE(decor->ActiveSelf());

    // The dump shows the tables and the level being played.
    const auto dump =
        nlohmann::json::parse(Engine::Data::SceneDump::ToJson(_runtime.ActiveScene()));
    // Dumped without indentation, so the searched fragments contain no space after the colon.
    const std::string text = dump.dump();
    EXPECT_NE(text.find("\"_currentLevel\":3"), std::string::npos);
    EXPECT_NE(text.find("\"washingCarCount\":2"), std::string::npos);
}

// A load error names the file, the object and the field, and builds nothing.
void ExpectRefused(Engine::Core::Scene& scene, const std::string& text, const std::string& field,
                   const std::string& why) {
    std::string error;
    EXPECT_FALSE(Engine::Data::SceneFiles::LoadText(text, "scenes/Bad.json", scene, &error))
        << text;
    EXPECT_NE(error.find("scenes/Bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("GameManager"), std::string::npos) << error;
    EXPECT_NE(error.find(field), std::string::npos) << error;
    EXPECT_NE(error.find(why), std::string::npos) << error;
    // Holds while no other manager is alive, so a caller must not have loaded a valid one into a
    // runtime that still exists.
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, ALevelTableAskingForMoreThanTwoCarsDoesNotLoad) {
    // The first entry is valid and the second takes the number under test, so the error has to
    // point at levels[1] and not just at the table.
    const auto scene = [](const int cars) {
        return R"({"objects": [{"name": "GameManager", "components": [
            {"type": "Brightyard::Manager::GameManager", "fields": {"levels": [
                {"isWashingCarsEnabled": true, "washingCarCount": 1},
                {"isWashingCarsEnabled": true, "washingCarCount": )" +
               std::to_string(cars) + "}]}}]}]}";
    };
    // Covers both sides of the range: 3 is the first number above it and -1 the first below.
    for (const int cars : {3, 4, -1})
        ExpectRefused(_runtime.ActiveScene(), scene(cars), "levels[1].washingCarCount",
                      "from 0 to 2, got the number " + std::to_string(cars));
    for (const int cars : {0, 1, 2}) {
        // Each accepted scene gets its own runtime, so its manager is gone before the next load
        // and the fixture's scene stays empty.
        Engine::Core::Runtime runtime;
        std::string error;
        EXPECT_TRUE(Engine::Data::SceneFiles::LoadText(scene(cars), "scenes/Good.json",
                                                       runtime.ActiveScene(), &error))
            << error;
    }
}

TEST_F(GameManagerTest, AJobFieldNamingAnotherKindOfObjectDoesNotLoad) {
    struct Case {
        const char* field;
        const char* job;  // a component of another job
    };
    // Each row pairs a field with a job component of another type, so the named object exists and
    // the refusal can only be about its type.
    const Case cases[] = {
        {"cleaningLeavesAction", "Brightyard::Gameplay::Actions::PaintingWallAction"},
        {"washingCarsAction", "Brightyard::Gameplay::Actions::CleaningLeavesAction"},
        {"paintingWallAction", "Brightyard::Gameplay::Actions::WashingCarsAction"},
    };
    for (const Case& c : cases) {
        // Assembles a scene in which the manager's field names the object "Job", which carries the
        // unsuitable component.
        const std::string text = std::string(R"({"objects": [
            {"name": "Job", "components": [{"type": ")") +
                                 c.job + R"("}]},
            {"name": "GameManager", "components": [{"type": "Brightyard::Manager::GameManager",
                "fields": {")" + c.field +
                                 R"(": "Job"}}]}]})";
        ExpectRefused(_runtime.ActiveScene(), text, c.field, "has no component of type");
    }
}

}  // namespace
