// The yard set-up at a level's start: the starting batteries a fresh level hands out for its
// jobs, and the level's environment on the floor, the fog and the decoration.
#include "Brightyard/Manager/YardSetUp.h"

#include <string>

#include <gtest/gtest.h>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/YardFixture.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/TempFolder.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Manager {
namespace {

using Engine::Platform::LogLevel;
using Models::EnvironmentInfo;
using Models::LevelInfo;

// The flags alone tell the test levels apart; everything else in the level keeps its default.
LevelInfo Jobs(const bool leaves, const bool cars, const bool wall) {
    LevelInfo level;
    level.isCleaningLeavesEnabled = leaves;
    level.isWashingCarsEnabled = cars;
    level.isWallPaintingEnabled = wall;
    return level;
}

// The level start on a yard: a pool of batteries, the starting stack, the floor and two
// environments.
class YardSetUpTest : public ::testing::Test {
protected:
    // The override is in place before Build writes the saved level, as a test body runs after
    // SetUp.
    void SetUp() override { Engine::Platform::DataFolder::SetOverride(_folder.Path()); }
    void TearDown() override {
        // Render settings and the folder override are shared by the whole process, so both are put
        // back for the next test. The override is cleared while _folder still exists, since
        // members are destroyed after TearDown.
        Engine::Rendering::RenderSettings::Current() = {};
        Engine::Platform::DataFolder::SetOverride({});
    }

    // Builds the yard in one batch, so the manager's references and tables are complete when the
    // batch ends. The level's own set-up happens in the next Frame(), which is why a test can
    // still change the manager between the two calls.
    GameManager& Build(const LevelInfo& level, const int savedLevel = 1) {
        Engine::Platform::Preferences::Instance().SetInt("level", savedLevel);
        Engine::Core::Scene& scene = _runtime.ActiveScene();
        Engine::Core::Scene::Batch batch(scene);
        auto& pooler = scene.CreateObject("Pooler")
                           .AttachComponent<Hollowpine::Scripts::Gameplay::ObjectPooler>();
        pooler.pools = {{"Battery", Testing::ItemPrefab("Battery"), 12}};
        stack = &scene.CreateObject("StartingStack").AttachComponent<Gameplay::Areas::StackArea>();
        stack->maxX = 2;
        stack->maxZ = 2;
        stack->spaceBetween = {0.5f, 0.3f, 0.5f};
        floor = &scene.CreateObject("Floor").AttachComponent<Engine::Rendering::MeshRenderer>();
        manager = &scene.CreateObject("GameManager").AttachComponent<GameManager>();
        manager->levels = {level};
        manager->startingStackArea = stack;
        manager->floorMeshRenderer = floor;
        for (int i = 0; i < 2; ++i) {
            EnvironmentInfo environment;
            // The index goes into one channel of each colour to keep the entries apart: the
            // floor's red and the fog's blue are 0 for the first entry and 0.1 for the second.
            environment.floorColor = {0.1f * i, 0.6f, 0.2f, 1.0f};
            environment.fogColor = {0.7f, 0.8f, 0.1f * i, 1.0f};
            environment.environmentObject = &scene.CreateObject("Decor" + std::to_string(i));
            manager->environmentInfos.push_back(environment);
        }
        return *manager;
    }
    void Frame() { _runtime.Frame(1.0f / 60.0f); }

    Engine::Platform::TempFolder _folder;
    Engine::Core::Runtime _runtime;
    // These point at components held by the scene and are set by Build, so they are null before
    // it.
    Gameplay::Areas::StackArea* stack = nullptr;
    Engine::Rendering::MeshRenderer* floor = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(YardSetUpTest, AFreshLevelHandsOutBatteriesForItsJobs) {
    struct Case {
        LevelInfo level;
        int batteries;
    };
    // The counts fit a base of 5, with 3 more for cars and 2 more for the wall; leaves add
    // nothing. The last row is therefore 5 + 3 + 2 = 10.
    const Case cases[] = {{Jobs(true, false, false), 5},
                          {Jobs(true, true, false), 8},
                          {Jobs(true, false, true), 7},
                          {Jobs(false, true, true), 10}};
    for (const Case& c : cases) {
        // The cases share one runtime, so the previous yard has to go before the next is built.
        // The fixture's pointers are stale from here until Build sets them again.
        _runtime.ActiveScene().Clear();
        Build(c.level);
        Frame();
        EXPECT_EQ(stack->Count(), c.batteries);
        EXPECT_EQ(stack->GetCountByType(Definitions::ItemType::Battery), c.batteries);
    }
}

TEST_F(YardSetUpTest, TheLevelsEnvironmentColoursTheFloorAndFogAndShowsItsDecor) {
    // Level numbers start at 1, so saved level 2 selects entry 1 of the two environments.
    Build(Jobs(true, false, false), 2);
    Frame();
    const EnvironmentInfo& second = manager->environmentInfos[1];
    EXPECT_EQ(floor->GetMaterial().color, second.floorColor);
    EXPECT_EQ(Engine::Rendering::RenderSettings::Current().fogColor, second.fogColor);
    EXPECT_TRUE(second.environmentObject->ActiveSelf());
    EXPECT_FALSE(manager->environmentInfos[0].environmentObject->ActiveSelf());
}

TEST_F(YardSetUpTest, AnEmptyEnvironmentTableLeavesTheYardAsItIs) {
    Build(Jobs(true, false, false));
    // Emptying the table after Build but before the first frame means the set-up meets it empty.
    manager->environmentInfos.clear();
    Engine::Platform::LogCapture log;
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the environment table is empty"));
    // The error does not stop the rest of the set-up: the batteries are still handed out.
    EXPECT_EQ(stack->Count(), 5);
}

}  // namespace
}  // namespace Brightyard::Manager
