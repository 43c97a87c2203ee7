// The yard scene as shipped, played headless through the pointer only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
#include "app/HeadlessRunner.h"
#include "app/PlayTest.h"
#include "app/SceneDumpReading.h"

namespace Brightyard::App {
namespace {

using nlohmann::json;

using Testing::Fields;
using Testing::FindFields;
using Testing::FindObject;

class GameSceneTest : public Testing::PlayTest {
protected:
    json Run(const double seconds, const std::string& input) const {
        Options options = Headless(seconds);
        if (!input.empty())
            options.inputFile = std::string(BRIGHTYARD_TEST_INPUT_DIR) + "/" + input;
        return RunAndDump(options);
    }
};

TEST_F(GameSceneTest, LoadsWithoutErrorsAndHandsOutTheStartingBatteries) {
    Engine::Platform::LogCapture log;
    const json dump = Run(0.5, "");
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, Engine::Platform::LogLevel::Error) << line.text;
    const json& objects = dump["objects"];
    const json* stack = FindObject(objects, "StartingStack");
    ASSERT_TRUE(stack);
    EXPECT_TRUE((*stack)["activeInHierarchy"].get<bool>());
    EXPECT_EQ((*FindFields(*stack, "Brightyard::Gameplay::Areas::StackArea"))["_items"].size(), 5u);
    const json* level = FindObject(objects, "Canvas/GamePanel/LevelBar/Label");
    ASSERT_TRUE(level);
    EXPECT_EQ((*FindFields(*level, "Engine::UI::Text"))["text"], "LEVEL 1");
}

TEST_F(GameSceneTest, DragIntoTheStartingStackCollectsEveryBattery) {
    const json dump = Run(3.0, "collect_starting_batteries.json");
    const json& objects = dump["objects"];
    const json* back = FindObject(objects, "Player/Back");
    ASSERT_TRUE(back);
    const json& items = (*FindFields(*back, "Brightyard::Gameplay::Areas::StackArea"))["_items"];
    EXPECT_EQ(items.size(), 5u);
    const json* counter = FindObject(objects, "Canvas/GamePanel/Counters/Battery");
    ASSERT_TRUE(counter);
    EXPECT_EQ((*FindFields(*counter, "Brightyard::Gameplay::UI::UIValue"))["_value"], items.size());
    EXPECT_EQ((*FindFields(*FindObject(objects, "Canvas/GamePanel/Counters/Water"),
                           "Brightyard::Gameplay::UI::UIValue"))["_value"],
              0);
    const json* stack = FindObject(objects, "StartingStack");
    ASSERT_TRUE(stack);
    EXPECT_FALSE((*stack)["activeInHierarchy"].get<bool>());
}

TEST_F(GameSceneTest, BuildingTheBatteryAndWaterProducersTurnsABatteryIntoWater) {
    const json dump = Run(19.0, "battery_to_water.json");
    const json& objects = dump["objects"];
    const std::string buildArea = "Brightyard::Gameplay::BuildArea";
    EXPECT_TRUE(Fields(objects, "BatteryProducer", buildArea)["_isBuilded"].get<bool>());
    EXPECT_TRUE(Fields(objects, "WaterProducer", buildArea)["_isBuilded"].get<bool>());
    EXPECT_FALSE(Fields(objects, "PaintProducer", buildArea)["_isBuilded"].get<bool>());
    EXPECT_TRUE(FindObject(objects, "WaterProducer/Machine")->at("activeInHierarchy").get<bool>());

    // The delivered battery came out of the water producer as water.
    const json* output = FindObject(objects, "WaterProducer/Machine/Output");
    ASSERT_TRUE(output);
    ASSERT_TRUE(output->contains("children"));
    int water = 0;
    for (const json& child : (*output)["children"]) {
        if (const json* item = FindFields(child, "Brightyard::Gameplay::Item"))
            water += (*item)["type"] == 1;
    }
    EXPECT_GE(water, 1);
    EXPECT_EQ(Fields(objects, "WaterProducer/Machine/Output",
                     "Brightyard::Gameplay::Areas::StackArea")["_items"]
                  .size(),
              static_cast<size_t>(water));

    std::vector<std::string> built;
    for (const json& event : Progressions()) {
        EXPECT_EQ(event["progression01"], "level_1");
        built.push_back(event["progression02"]);
    }
    EXPECT_EQ(built, (std::vector<std::string>{"battery_producer", "water_producer"}));
}

TEST_F(GameSceneTest, BuildingTheBatteryProducerShowsWhereTheLeavesWillBeWithControlOff) {
    // Shortly after the battery producer is built by delivery.
    const json dump = Run(4.5, "battery_to_water.json");
    const json& objects = dump["objects"];
    EXPECT_EQ(Fields(objects, "CameraRig", "Brightyard::Gameplay::CustomCamera")["_showTarget"],
              "Jobs/Leaves");
    EXPECT_FALSE(Fields(objects, "Player",
                        "Brightyard::Gameplay::Controls::PlayerMovement")["IsControlEnabled"]
                     .get<bool>());
}

}  // namespace
}  // namespace Brightyard::App
