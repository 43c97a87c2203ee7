/*
 * Checks a producer that uses up batteries to make water, from the battery leaving the input stack
 * to the finished item on the output stack. The fixture's tests first call MakeWater, then mark
 * build areas as built or call the producer directly, and read the result from the stacks, the
 * remaining produce time, the tank's blend shape, the recorded events and the camera. The last
 * test works without the yard: it writes producer tables to a temporary folder and loads small
 * scenes that refer to them, so it has to put the shared asset root back afterwards.
 */
#include "Brightyard/Gameplay/Producers/WaterProducer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Brightyard/Gameplay/Item.h"
#include "ConverterYard.h"
#include "Engine/Data/Assets.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Rendering/BlendShapeRenderer.h"

namespace Brightyard::Gameplay::Producers {
namespace {

using Definitions::ItemType;
using Engine::Math::Vector3;
using Testing::ExpectNear;

class WaterProducerTest : public Testing::ConverterYard<WaterProducer> {
protected:
    // Sets what the water producer needs beyond the common yard, after MakeYard has already
    // stepped a frame with the machine hidden; the area must still be built before production
    // starts.
    WaterProducer& MakeWater(const Testing::LevelRecord& level, const int batteries) {
        WaterProducer& water = MakeYard(level, batteries, ItemType::Battery);
        // Both ends of the ride are in the machine's own space. The machine is moved and turned,
        // so the tests pass them through TransformPoint before comparing world positions.
        water.batteryStartPosition = {-1.0f, 1.0f, 0.0f};
        water.batteryEndPosition = {1.0f, 1.0f, 0.0f};
        water.batteryRotation = {0.0f, 0.0f, 90.0f};
        water.batteryScale = {0.4f, 0.4f, 0.4f};
        water.waterCreatePosition = {1.5f, 0.5f, 0.0f};
        auto& tank = scene.CreateObject("Tank", &machine->GetTransform())
                         .AttachComponent<Engine::Rendering::BlendShapeRenderer>();
        auto mesh = std::make_shared<Engine::Rendering::Mesh>(Engine::Rendering::Mesh::Quad());
        // The offsets are all zero because no test looks at the mesh's form; the shape exists so
        // that the renderer has a weight at index 0 for Fill to read.
        mesh->blendShapes.push_back({"Fill", std::vector<Vector3>(4, Vector3{0.0f}), {}});
        tank.sharedMesh = mesh;
        water.progressMeshRenderer = &tank;
        return water;
    }
    float Fill() const { return converter->progressMeshRenderer->GetBlendShapeWeight(0); }
};

TEST_F(WaterProducerTest, TheBatteryRidesHalfTheTimeWhileTheFillRisesToAFullTank) {
    // One battery and a 4 s cycle: the ride should take the first 2 s and the fill all 4.
    WaterProducer& water = MakeWater({4.0f, 5, 5, 0}, 1);
    // Taken before the build, since production removes the battery from the stack. The pointer
    // stays usable to the end because the battery is only hidden and handed back to the pooler.
    const Item* battery = input->Items()[0].Get();
    area->SetIsBuilded(true);
    Frame();
    ASSERT_EQ(input->Count(), 0);
    const Engine::Core::Transform& ride = battery->GetTransform();
    EXPECT_EQ(ride.Parent(), nullptr);
    ExpectNear(ride.LocalScale(), water.batteryScale);
    EXPECT_LT(Engine::Math::Angle(ride.Rotation(), Engine::Math::Euler(water.batteryRotation)),
              0.01f);
    const Vector3 start = water.GetTransform().TransformPoint(water.batteryStartPosition);
    const Vector3 end = water.GetTransform().TransformPoint(water.batteryEndPosition);

    // The produce time counts down, so 3 s left of 4 means 1 s has passed, half of the 2 s ride.
    SecondsUntil([&] { return water.ProduceTime() <= 3.0f; });
    ExpectNear(ride.Position(), glm::mix(start, end, 0.5f), 0.05f);  // half-way at 1 s
    // Stops a little before the ride's end, while the battery must still be showing.
    SecondsUntil([&] { return water.ProduceTime() <= 2.0f + 2 * kFrame; });
    EXPECT_TRUE(battery->GetObject().ActiveSelf());  // still on the belt just before 2 s
    SecondsUntil([&] { return water.ProduceTime() <= 2.0f; });
    // (1 - 2/4) * 100 = 50. The wide tolerance covers the last frame stepping past 2 s; the next
    // check uses the time actually reached and so can be strict.
    EXPECT_NEAR(Fill(), 50.0f, 0.5f);
    EXPECT_FLOAT_EQ(Fill(), (1.0f - water.ProduceTime() / 4.0f) * 100.0f);
    Frames(2);
    EXPECT_FALSE(battery->GetObject().ActiveSelf());  // the ride is over: back in the pool
    EXPECT_EQ(ride.Parent(), &pooler->GetTransform());
    ExpectNear(ride.Position(), end, 1e-3f);
    EXPECT_EQ(output->Count(), 0);

    const float rest = SecondsUntil([&] { return output->Count() == 1; });
    // Two of the remaining 2 s worth of frames were already spent by the Frames(2) call above, so
    // they come off the expected rest.
    EXPECT_NEAR(rest, 2.0f - 2 * kFrame, 2 * kFrame);
    EXPECT_FLOAT_EQ(Fill(), 100.0f);
    const Item* made = output->Items()[0].Get();
    EXPECT_EQ(made->type, ItemType::Water);
    EXPECT_EQ(made->GetTransform().Parent(), &output->GetTransform());
    EXPECT_LE(water.ProduceTime(), 0.0f);  // no input left: idle
}

TEST_F(WaterProducerTest, StackLimitsComeFromTheLevelAndAFullOutputStopsProduction) {
    WaterProducer& water = MakeWater({1.0f, 4, 1, 0}, 3);
    area->SetIsBuilded(true);
    Frame();
    // MakeYard creates both stacks with a limit of 0, so 4 and 1 can only have come from the level
    // record.
    EXPECT_EQ(input->Limit(), 4);
    EXPECT_EQ(output->Limit(), 1);
    // Long enough for two cycles of 1 s, yet only one may run: one item fills the output and 3 - 1
    // = 2 batteries stay behind.
    Seconds(2.0f);
    EXPECT_EQ(output->Count(), 1);
    EXPECT_EQ(input->Count(), 2);
    EXPECT_LE(water.ProduceTime(), 0.0f);
    output->RemoveItem();
    Frame();  // the next battery starts at the producer's next frame step
    EXPECT_GT(water.ProduceTime(), 0.9f);
    EXPECT_EQ(input->Count(), 1);
}

TEST_F(WaterProducerTest, AnEmptyInputWaitsForABattery) {
    WaterProducer& water = MakeWater({1.0f, 4, 4, 0}, 0);
    area->SetIsBuilded(true);
    Frames(10);
    EXPECT_LE(water.ProduceTime(), 0.0f);
    input->CreateItem(ItemType::Battery);
    Frame();
    EXPECT_GT(water.ProduceTime(), 0.9f);
    EXPECT_EQ(input->Count(), 0);
}

TEST_F(WaterProducerTest, TheInputTileShowsTheBatteryIcon) {
    MakeWater({1.0f, 4, 4, 0}, 0);
    EXPECT_EQ(input->ManualIcon(), nullptr);
    area->SetIsBuilded(true);
    // No frame is stepped between the build and this check, so the icon has to be set by the build
    // itself.
    EXPECT_EQ(input->ManualIcon(), batteryIcon);
}

TEST_F(WaterProducerTest, DeliveriesWaitForTheBatteryProducer) {
    const WaterProducer& water = MakeWater({1.0f, 4, 4, 0}, 0);
    // The water producer's own area stays unbuilt throughout; only the battery area changes
    // between the two answers.
    EXPECT_FALSE(water.CanTakeItems());
    batteryArea->SetIsBuilded(true);
    EXPECT_TRUE(water.CanTakeItems());
}

TEST_F(WaterProducerTest, OnlyABuildInPlayIsAnnouncedAndTheCameraOnlyWithCarWashing) {
    WaterProducer& water = MakeWater({1.0f, 4, 4, 0}, 0);
    area->SetIsBuilded(true);  // from saved progress
    EXPECT_TRUE(ProgressionNames().empty());
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);

    Models::LevelInfo noCars = AllJobs();
    noCars.isWashingCarsEnabled = false;
    manager->levels = {noCars};
    // Calling OnBuild(true) directly stands for a build made in play, without a player having to
    // deliver anything.
    water.OnBuild(true);
    EXPECT_EQ(ProgressionNames(), (std::vector<std::string>{"water_producer"}));
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);

    manager->levels = {AllJobs()};
    water.OnBuild(true);
    // Events add up over the test, so the second announcement makes a list of two.
    EXPECT_EQ(ProgressionNames(), (std::vector<std::string>{"water_producer", "water_producer"}));
    EXPECT_EQ(camera->ShowTargetTransform(), &cars->GetTransform());
}

TEST_F(WaterProducerTest, DeliveredInPlayOnceTheBatteryProducerExistsItIsAnnounced) {
    const WaterProducer& water = MakeWater({1.0f, 4, 4, 0}, 0);
    const Player& player = MakePlayer(2);
    // A full second of standing must take nothing, while 0.7 s is enough for the area's single
    // battery once the battery producer is built.
    StandIn(*area, player, 1.0f);
    EXPECT_EQ(player.inventory->Count(), 2);  // refused: no battery producer yet
    batteryArea->SetIsBuilded(true);
    StandIn(*area, player, 0.7f);
    EXPECT_EQ(player.inventory->Count(), 1);
    EXPECT_TRUE(area->IsBuilded());
    EXPECT_TRUE(water.GetObject().ActiveSelf());
    EXPECT_EQ(ProgressionNames(), (std::vector<std::string>{"water_producer"}));
    EXPECT_EQ(camera->ShowTargetTransform(), &cars->GetTransform());
}

// A converter whose table closes its input at some level would wait there for ever.
TEST(ConverterDataTest, ATableThatLetsNoInputInAtSomeLevelDoesNotLoad) {
    const auto root = std::filesystem::temp_directory_path() / "brightyard-converter-data";
    std::filesystem::create_directories(root / "data");
    // Only the second level's input limit varies. The first level stays valid, so a refusal has to
    // point at level 2, counted from one.
    const char* table = R"({"produceItemPoolTag": "%s", "levelDatas": [
        {"produceDuration": 2, "inputLimit": 6, "outputLimit": 6},
        {"produceDuration": 2, "inputLimit": %d, "outputLimit": 6}]})";
    for (const int limit : {0, 4}) {
        char text[256];
        std::snprintf(text, sizeof text, table, "Water", limit);
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // any scene reads it.
        std::ofstream(root / "data" / ("Input" + std::to_string(limit) + ".json")) << text;
    }
    Engine::Data::Assets::SetRoot(root);
    Engine::Data::Assets::Clear();
    for (const char* type : {"Brightyard::Gameplay::Producers::WaterProducer",
                             "Brightyard::Gameplay::Producers::PaintProducer"}) {
        for (const int limit : {0, 4}) {
            Engine::Core::Scene scene("Converter");
            std::string error;
            const std::string text = std::string(R"({"objects": [{"name": "Machine",
                "components": [{"type": ")") +
                                     type + R"(", "fields": {"data": "data/Input)" +
                                     std::to_string(limit) + R"(.json"}}]}]})";
            const bool loaded =
                Engine::Data::SceneFiles::LoadText(text, "scenes/Yard.json", scene, &error);
            // The limit of 4 is the control: the same scene and table load with it, so the refusal
            // at 0 is due to the limit alone.
            if (limit > 0) {
                EXPECT_TRUE(loaded) << type << ": " << error;
                continue;
            }
            EXPECT_FALSE(loaded) << type;
            for (const char* part :
                 {"scenes/Yard.json", "field \"data\"", "level 2", "input limit of 0"})
                EXPECT_NE(error.find(part), std::string::npos) << part << " in " << error;
        }
    }
    // The root and the assets are shared by the whole test process. The checks above are EXPECTs,
    // so a failed one still gets here and later tests do not inherit the temporary root.
    Engine::Data::Assets::Clear();
    Engine::Data::Assets::SetRoot({});
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Brightyard::Gameplay::Producers
