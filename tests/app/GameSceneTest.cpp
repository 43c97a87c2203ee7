// The yard scene as shipped, played headless through the pointer only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Brightyard/Gameplay/UI/UIStackInspector.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "app/HeadlessRunner.h"
#include "app/LiveYard.h"
#include "app/PlayTest.h"
#include "app/SceneDumpReading.h"

namespace Brightyard::App {
namespace {

using nlohmann::json;

using Engine::Math::Vector2;
using Testing::Fields;
using Testing::FindFields;
using Testing::FindObject;
using Testing::LiveYard;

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

// The joystick as a player meets it, at the default window and at a phone's 1080 x 1920: the
// ring stands where the finger went down from the very first press, and the knob's centre
// travels as far as the ring's drawn rim and no further.
TEST(GameSceneJoystickTest, TheRingStandsAtThePressAndTheKnobStaysInsideTheDrawnRing) {
    for (const Vector2 screen : {Vector2{540, 960}, Vector2{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        LiveYard yard(static_cast<int>(screen.x), static_cast<int>(screen.y));
        ASSERT_TRUE(yard.started);
        yard.Frames(2);
        Engine::Core::Object* ring = yard.Find("Canvas/Joystick/Outer");
        Engine::Core::Object* knob = yard.Find("Canvas/Joystick/Knob");
        const auto* canvas = yard.Find("Canvas")->GetComponent<Engine::UI::Canvas>();
        ASSERT_TRUE(ring && knob && canvas);
        // Drawn radius in pixels: the ring's size in canvas units at this window's scale.
        const float radius = ring->GetComponent<Engine::UI::RectTransform>()->sizeDelta.x *
                             canvas->ScaleFactor() / 2;
        EXPECT_NEAR(radius, 150.0f * screen.x / 1080.0f, 0.5f);
        for (const Vector2 press : {screen * Vector2{0.3f, 0.4f}, screen * Vector2{0.7f, 0.2f}}) {
            yard.Press(press);
            EXPECT_TRUE(ring->ActiveSelf());
            EXPECT_NEAR(ring->GetTransform().Position().x, press.x, 0.5f);
            EXPECT_NEAR(ring->GetTransform().Position().y, press.y, 0.5f);
            yard.Drag(press + Vector2{0.0f, radius * 0.5f}, 3);
            const Vector2 near = Vector2(knob->GetTransform().Position()) - press;
            EXPECT_NEAR(near.y, radius * 0.5f, 0.5f);  // a short drag: the knob follows it
            yard.Drag(press + Vector2{screen.x, -screen.y} * 0.4f, 3);
            const Vector2 far = Vector2(knob->GetTransform().Position()) - press;
            EXPECT_NEAR(glm::length(far), radius, 0.5f);  // a long one: on the rim
            yard.Release();
            EXPECT_FALSE(ring->ActiveSelf());
        }
    }
}

// Every stack that shows a tile shows the icon of what it holds, outputs included, once the
// machines stand; and a tile with no icon anywhere in the yard is a fault.
TEST(GameSceneStackTilesTest, EveryStackTileShowsTheIconOfItsKind) {
    using Definitions::ItemType;
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    for (const auto& object : yard.Scene().Objects()) {
        if (auto* area = object->GetComponent<Gameplay::BuildArea>()) area->SetIsBuilded(true);
    }
    yard.Frames(3);
    const std::pair<const char*, ItemType> stacks[] = {
        {"BatteryProducer/Machine/Output", ItemType::Battery},
        {"WaterProducer/Machine/Input", ItemType::Battery},
        {"WaterProducer/Machine/Output", ItemType::Water},
        {"PaintProducer/Machine/Input", ItemType::Water},
        {"PaintProducer/Machine/Output", ItemType::Paint},
    };
    for (const auto& [path, kind] : stacks) {
        SCOPED_TRACE(path);
        Engine::Core::Object* object = yard.Find(path);
        ASSERT_TRUE(object);
        const auto* stack = object->GetComponent<Gameplay::Areas::StackArea>();
        ASSERT_TRUE(stack && stack->uiStackInspector);
        const Gameplay::UI::UIItem* tile = stack->uiStackInspector->uiItem.Get();
        ASSERT_TRUE(tile && tile->spriteRenderer);
        EXPECT_TRUE(tile->GetObject().ActiveInHierarchy());
        EXPECT_EQ(tile->spriteRenderer->sprite, Gameplay::Item::GetIcon(kind));
    }
    int tiles = 0;
    for (const auto& object : yard.Scene().Objects()) {
        const auto* stack = object->GetComponent<Gameplay::Areas::StackArea>();
        if (!stack || !stack->uiStackInspector || !stack->GetObject().ActiveInHierarchy()) continue;
        ++tiles;
        EXPECT_NE(stack->uiStackInspector->uiItem->spriteRenderer->sprite, nullptr)
            << object->Path();
    }
    EXPECT_EQ(tiles, 5);
}

}  // namespace
}  // namespace Brightyard::App
