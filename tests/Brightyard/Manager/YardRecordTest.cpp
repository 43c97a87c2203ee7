// The live yard as a record, on a bare manager: the level it belongs to, the starting stack in
// stack order, and nothing for what the yard lacks or the level does without.
#include "Brightyard/Manager/YardRecord.h"

#include <gtest/gtest.h>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/YardFixture.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/TempFolder.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Manager {
namespace {

using Definitions::ItemType;

TEST(YardRecordTest, TheRecordNamesItsLevelAndHoldsOnlyWhatTheYardHas) {
    Engine::Platform::TempFolder folder;
    Engine::Platform::DataFolder::SetOverride(folder.Path());
    Engine::Platform::Preferences::Instance().SetInt("level", 3);
    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    GameManager* manager = nullptr;
    Gameplay::Areas::StackArea* stack = nullptr;
    {
        Engine::Core::Scene::Batch batch(scene);
        auto& pooler = scene.CreateObject("Pooler")
                           .AttachComponent<Hollowpine::Scripts::Gameplay::ObjectPooler>();
        pooler.pools = {{"Battery", Testing::ItemPrefab("Battery"), 4},
                        {"Water", Testing::ItemPrefab("Water"), 4}};
        stack = &scene.CreateObject("StartingStack").AttachComponent<Gameplay::Areas::StackArea>();
        manager = &scene.CreateObject("GameManager").AttachComponent<GameManager>();
        Models::LevelInfo level;  // no job of its own: no job data is taken
        manager->levels = {level};
        manager->startingStackArea = stack;
    }
    runtime.Frame(1.0f / 60.0f);
    ASSERT_EQ(manager->CurrentLevel(), 3);
    stack->CreateItem(ItemType::Water);
    stack->CreateItem(ItemType::Battery);
    const Models::SaveData data = YardRecord::Take(*manager);
    EXPECT_EQ(data.level, 3);
    ASSERT_TRUE(data.startingStackArea.has_value());
    // The five a fresh level hands out, then the two added, in stack order.
    std::vector<ItemType> expected(5, ItemType::Battery);
    expected.push_back(ItemType::Water);
    expected.push_back(ItemType::Battery);
    EXPECT_EQ(*data.startingStackArea, expected);
    EXPECT_FALSE(data.inventory.has_value());  // no player
    EXPECT_EQ(data.bicycleSupportCount, 0);
    for (const bool saved :
         {data.batteryBuildRequirements.has_value(), data.waterBuildRequirements.has_value(),
          data.paintBuildRequirements.has_value(), data.leavesPosition.has_value(),
          data.washingCarsSaveDatas.has_value(), data.paintingWallColors.has_value(),
          static_cast<bool>(data.leafBlowerRequirement)})
        EXPECT_FALSE(saved);
    Engine::Platform::DataFolder::SetOverride({});
}

}  // namespace
}  // namespace Brightyard::Manager
