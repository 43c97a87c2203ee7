/*
 * Drives a battery producer through its life: built, offering its support stations one by one,
 * making batteries faster as workers arrive, and stopping when the output stack is full. Most
 * tests lay out a yard with MakeYard(), build the battery area, then run frames and compare times,
 * lights and stack contents. Building through SetIsBuilded() stands for restored progress and
 * stays silent, while OnBuild(true) or a real delivery counts as play and is announced. The last
 * test loads the same kind of setup from scene text instead.
 */
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatteryYard.h"
#include "Brightyard/Gameplay/Item.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Math/Rotations.h"

namespace Brightyard::Gameplay::Producers {
namespace {

using Engine::Math::Vector3;
using Testing::ExpectNear;
using Testing::LevelRecord;

// In the level records used here the first number is the seconds per battery, the third the output
// stack's limit and the fourth the number of supports that may be offered.
class BatteryProducerTest : public Testing::BatteryYard {
protected:
    // How far the battery in production is, from the time it has left.
    float Progress() const { return 1.0f - producer->ProduceTime() / 4.0f; }
    std::vector<bool> Lights() const {
        std::vector<bool> lit;
        for (const auto& light : producer->progressObjects)
            lit.push_back(light->ActiveSelf());
        return lit;
    }
};

TEST_F(BatteryProducerTest, SupportAreasAreOfferedOneByOneUpToTheLevelsLimit) {
    MakeYard({5.0f, 0, 10, 2});
    EXPECT_EQ(Offered(), (std::vector<bool>{false, false, false}));
    batteryArea->SetIsBuilded(true);
    EXPECT_EQ(Offered(), (std::vector<bool>{true, false, false}));
    producer->CheckSupportsBuildArea();  // asking again offers the same one
    EXPECT_EQ(Offered(), (std::vector<bool>{true, false, false}));
    // Building one support is what brings up the next, as long as the level's limit of 2 has not
    // been reached.
    supportAreas[0]->SetIsBuilded(true);
    EXPECT_EQ(Offered(), (std::vector<bool>{true, true, false}));
    supportAreas[1]->SetIsBuilded(true);
    EXPECT_EQ(Offered(), (std::vector<bool>{true, true, false}));  // support 2 stays hidden
    // MakeYard() does not set this reference, so it has to be filled in while the yard runs.
    EXPECT_EQ(supports[0]->batteryProducer.Get(), producer);
}

TEST_F(BatteryProducerTest, ALimitOfZeroOffersNothingAndOneAboveTheRowOffersEverySupport) {
    MakeYard({5.0f, 0, 10, 0}, 2);
    batteryArea->SetIsBuilded(true);
    EXPECT_EQ(Offered(), (std::vector<bool>{false, false}));

    // The record is shared with the producer, so the next check sees the raised limit. With 9
    // allowed but only two supports in the row, offering has to stop at the end of the row.
    data->levelDatas[0].supportLimit = 9;
    producer->CheckSupportsBuildArea();
    EXPECT_EQ(Offered(), (std::vector<bool>{true, false}));
    supportAreas[0]->SetIsBuilded(true);
    supportAreas[1]->SetIsBuilded(true);
    EXPECT_EQ(Offered(), (std::vector<bool>{true, true}));
}

TEST_F(BatteryProducerTest, DurationsShortenOnlyByWorkersWhoHaveArrived) {
    MakeYard({5.0f, 0, 10, 2});
    batteryArea->SetIsBuilded(true);
    // This frame starts the first battery at its full 5 seconds, and it is the kFrame added to the
    // sum further down.
    Frame();  // the first battery starts with no support
    supportAreas[0]->SetIsBuilded(true);
    supportAreas[1]->SetIsBuilded(true);
    // Both workers are called; hold them where they are so arrivals happen when we say.
    for (Supports::BicycleSupport* support : supports) {
        // The row has three stations but only two are built, so the null check covers the one
        // without a worker.
        if (Worker* worker = support->CurrentWorker()) worker->SetSpeed(0.0f);
    }
    ASSERT_NE(supports[0]->CurrentWorker(), nullptr);
    ASSERT_NE(supports[1]->CurrentWorker(), nullptr);
    EXPECT_FALSE(supports[0]->IsActive());
    EXPECT_FLOAT_EQ(producer->SupportTime(), 0.0f);

    Seconds(1.0f);
    // Reports the arrival by hand, since a worker with zero speed will not reach the trigger. Only
    // now does the station's 1 second count towards SupportTime().
    supports[0]->Enter(supports[0]->CurrentWorker()->GetObject());
    EXPECT_TRUE(supports[0]->IsActive());
    EXPECT_FLOAT_EQ(producer->SupportTime(), 1.0f);
    // The battery under way keeps the duration it started with.
    EXPECT_NEAR(SecondsToNextBattery() + 1.0f + kFrame, 5.0f, 2 * kFrame);
    // The second worker is still on his way: one support counts.
    EXPECT_NEAR(SecondsToNextBattery(), 4.0f, 2 * kFrame);

    supports[1]->Enter(supports[1]->CurrentWorker()->GetObject());
    // The battery under way began before the second worker arrived and still takes 4 seconds. The
    // ones after it take 5 - 1 - 1 = 3.
    EXPECT_NEAR(SecondsToNextBattery(), 4.0f, 2 * kFrame);
    EXPECT_NEAR(SecondsToNextBattery(), 3.0f, 2 * kFrame);
    EXPECT_NEAR(SecondsToNextBattery(), 3.0f, 2 * kFrame);
}

TEST_F(BatteryProducerTest, TheBatterySlidesWhileTheLightsComeOnInOrder) {
    MakeYard({4.0f, 0, 1, 0}, 0);
    batteryArea->SetIsBuilded(true);
    Frame();
    Engine::Core::Object* battery = producer->BatteryObject();
    ASSERT_NE(battery, nullptr);
    EXPECT_EQ(battery->GetTransform().Parent(), &producer->GetTransform());
    EXPECT_EQ(battery->FindComponent<Item>()->type, Definitions::ItemType::Battery);
    ExpectNear(battery->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    // The machine itself is not turned, so the battery's world rotation equals the configured one.
    EXPECT_LT(Engine::Math::Angle(battery->GetTransform().Rotation(),
                                  Engine::Math::Euler({0.0f, 90.0f, 0.0f})),
              0.01f);

    while (Progress() < 0.3f)
        Frame();
    // With four lights, light i comes on once progress reaches i / 4. At about 0.3 that holds for
    // 0 and 0.25 but not yet for 0.5.
    EXPECT_EQ(Lights(), (std::vector<bool>{true, true, false, false}));
    ExpectNear(battery->GetTransform().LocalPosition(),
               glm::mix(producer->batteryStartPosition, producer->batteryEndPosition, Progress()));

    // One frame adds kFrame / 4 to the progress of a 4 second battery. The loop therefore stops at
    // the last frame before 0.75, and the single frame that follows crosses it.
    while (Progress() + kFrame / 4.0f < 0.75f)
        Frame();
    EXPECT_EQ(Lights(), (std::vector<bool>{true, true, true, false}));  // just short of 0.75
    Frame();
    EXPECT_GE(Progress(), 0.75f);
    EXPECT_EQ(Lights(), (std::vector<bool>{true, true, true, true}));

    // A quarter of the 4 seconds is left at 0.75 progress.
    EXPECT_NEAR(SecondsToNextBattery(), 1.0f, 2 * kFrame);
    ASSERT_EQ(output->Count(), 1);
    // The stack receives the very object that slid along the machine, not a fresh copy.
    EXPECT_EQ(output->Items()[0].Get(), battery->FindComponent<Item>());
    // The stack is at its limit: the producer idles and the lights keep their state.
    Frames(30);
    EXPECT_LE(producer->ProduceTime(), 0.0f);
    EXPECT_EQ(output->Count(), 1);
    EXPECT_EQ(Lights(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(BatteryProducerTest, BuiltInPlayWithLeafClearingShowsTheJobAndReports) {
    MakeYard({5.0f, 0, 10, 2});
    producer->GetObject().SetActive(true);  // what the area does before telling the machine
    producer->OnBuild(true);
    // The camera is sent to the leaves because this level has leaf clearing enabled; it lets go
    // again once the show duration has passed.
    EXPECT_EQ(camera->ShowTargetTransform(), &leaves->GetTransform());
    EXPECT_EQ(ProgressionNames(), (std::vector<std::string>{"battery_producer"}));
    EXPECT_EQ(Offered(), (std::vector<bool>{true, false, false}));
    Seconds(kShowTargetDuration + 0.1f);
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);
}

TEST_F(BatteryProducerTest, DeliveredInPlayItIsAnnouncedOnceAndOffersTheFirstSupport) {
    MakeYard({5.0f, 0, 10, 2});
    const Player& player = MakePlayer(1);
    StandIn(*batteryArea, player, 0.7f);  // one take, then the 0.5 s flight
    ASSERT_TRUE(batteryArea->IsBuilded());
    // Comparing the whole list also catches a second announcement, since a repeated name would
    // make it longer.
    EXPECT_EQ(ProgressionNames(), (std::vector<std::string>{"battery_producer"}));
    EXPECT_EQ(camera->ShowTargetTransform(), &leaves->GetTransform());
    EXPECT_EQ(Offered(), (std::vector<bool>{true, false, false}));
    EXPECT_GT(producer->ProduceTime(), 0.0f);  // the machine is running
}

TEST_F(BatteryProducerTest, BuiltInPlayWithoutLeafClearingReportsButLeavesTheCamera) {
    Models::LevelInfo level = AllJobs();
    level.isCleaningLeavesEnabled = false;
    // The level is put in place before MakeYard(), which already runs a frame at its end.
    manager->levels = {level};
    MakeYard({5.0f, 0, 10, 2});
    producer->GetObject().SetActive(true);
    producer->OnBuild(true);
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);
    EXPECT_EQ(ProgressionNames(), (std::vector<std::string>{"battery_producer"}));
}

TEST_F(BatteryProducerTest, BuiltFromSavedProgressIsSilentButOffersTheFirstSupport) {
    MakeYard({5.0f, 0, 10, 2});
    batteryArea->SetIsBuilded(true);
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);
    EXPECT_TRUE(ProgressionNames().empty());
    EXPECT_EQ(Offered(), (std::vector<bool>{true, false, false}));
}

TEST_F(BatteryProducerTest, OutputLimitComesFromTheLevelAndAFullStackStopsProduction) {
    MakeYard({1.0f, 0, 2, 0}, 0);
    batteryArea->SetIsBuilded(true);
    Frame();
    EXPECT_EQ(output->Limit(), 2);
    // Two batteries need about 2 seconds. The third second shows that no further one is added once
    // the limit is reached.
    Seconds(3.0f);
    EXPECT_EQ(output->Count(), 2);
    EXPECT_LE(producer->ProduceTime(), 0.0f);
    output->RemoveItem();
    Frame();  // the next battery starts at the producer's next frame step
    // A new battery starts from 1 second, so a value above 0.9 means it has only just begun and no
    // time was lost from it while idling.
    EXPECT_GT(producer->ProduceTime(), 0.9f);
}

TEST_F(BatteryProducerTest, LoadsFromSceneDataWithItsSupportsAndLights) {
    // Machine and Station refer to each other, and Machine comes first, so its reference to
    // Station names an object that appears later in the text. The lights and the pedaller are
    // named by their path from the parent.
    constexpr const char* kScene = R"({"objects": [
        {"name": "Output", "components": [{"type": "Brightyard::Gameplay::Areas::StackArea"}]},
        {"name": "Machine", "active": false,
         "components": [{"type": "Brightyard::Gameplay::Producers::BatteryProducer", "fields": {
             "outputStackArea": "Output", "batteryStartPosition": [1, 2, 3],
             "batteryRotation": [0, 90, 0], "batteryScale": [0.5, 0.5, 0.5],
             "progressObjects": ["Machine/Light0", "Machine/Light1"],
             "supports": ["Station"]}}],
         "children": [{"name": "Light0"}, {"name": "Light1"}]},
        {"name": "Station", "active": false,
         "components": [{"type": "Brightyard::Gameplay::Supports::BicycleSupport", "fields": {
             "timeSupport": 1.5, "idleWorkerActor": "Station/Pedaller",
             "batteryProducer": "Machine"}}],
         "children": [{"name": "Pedaller"}]}]})";
    // Filled in by the loader and printed if loading fails, which says far more than the bare
    // false.
    std::string error;
    ASSERT_TRUE(Engine::Data::SceneFiles::LoadText(kScene, "test scene", scene, &error)) << error;
    const BatteryProducer* loaded = nullptr;
    const Supports::BicycleSupport* station = nullptr;
    // MakeYard() is not called in this test, so no hand-built yard competes with the loaded
    // objects.
    for (const auto& object : scene.Objects()) {  // both are hidden, out of Find's reach
        if (!loaded) loaded = object->FindComponent<BatteryProducer>();
        if (!station) station = object->FindComponent<Supports::BicycleSupport>();
    }
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(station, nullptr);
    ExpectNear(loaded->batteryStartPosition, {1, 2, 3});
    ASSERT_EQ(loaded->progressObjects.size(), 2u);
    EXPECT_EQ(loaded->progressObjects[1]->Name(), "Light1");
    ASSERT_EQ(loaded->supports.size(), 1u);
    EXPECT_EQ(loaded->supports[0].Get(), station);
    EXPECT_EQ(loaded->outputStackArea->GetObject().Name(), "Output");
    EXPECT_FLOAT_EQ(station->timeSupport, 1.5f);
    EXPECT_EQ(station->idleWorkerActor->Name(), "Pedaller");
    EXPECT_EQ(station->batteryProducer.Get(), loaded);
}

}  // namespace
}  // namespace Brightyard::Gameplay::Producers
