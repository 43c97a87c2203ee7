// Car washing: the row of cars, the round's length from the car count, progress by time on the
// nearest dirty car, the time left in a round going on to the next car, the event once, and a
// restore from saved cars.
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Brightyard/Gameplay/Car.h"
#include "Brightyard/Gameplay/CleaningObject.h"
#include "Brightyard/Gameplay/JobFixture.h"
#include "Engine/Navigation/NavigationPoint.h"
#include "Engine/Particles/ParticleSystem.h"

namespace Brightyard::Gameplay::Actions {
namespace {

using Definitions::ItemType;
using Engine::Math::Vector3;

// A car with the shipped pictures on its body, a ring and both effects.
std::shared_ptr<const Engine::Data::Prefab> CarPrefab() {
    // The references are paths from the prefab's root, so renaming a child here means changing the
    // matching field too. The effects do not play on creation, so a playing effect in a test was
    // started by the car's state. The obstacle, 2 x 1 x 1 about the car, is what blocks walking.
    return Testing::PrefabText("Car", R"({"name": "Car",
        "components": [{"type": "Brightyard::Gameplay::Car", "fields": {"progressBar": "Car/Ring",
            "dirtyParticle": "Car/Dirt", "cleanParticle": "Car/Sparkle"}},
            {"type": "Engine::Navigation::NavigationObstacle",
             "fields": {"center": [0, 0.5, 0], "size": [2, 1, 1]}}],
        "children": [
            {"name": "Body", "components": [
                {"type": "Engine::Rendering::MeshRenderer"},
                {"type": "Brightyard::Gameplay::CleaningObject", "fields": {"carRenderer": "Car/Body",
                    "cleanTexture": "textures/car_clean.png", "dirtyTexture": "textures/car_dirty.png"}}]},
            {"name": "Ring", "components": [{"type": "Brightyard::Gameplay::UI::CircleProgress"}]},
            {"name": "Dirt", "components": [
                {"type": "Engine::Particles::ParticleSystem", "fields": {"playOnCreate": false}}]},
            {"name": "Sparkle", "components": [
                {"type": "Engine::Particles::ParticleSystem", "fields": {"playOnCreate": false}}]}]})");
}

bool ShowsPicture(const CleaningObject& surface, const std::vector<Engine::Math::Rgba8>& colors) {
    return surface.GetCurrentColors32() == colors;
}

// Lists the pixels row by row with x running fastest. ShowsPicture compares whole lists, so this
// order must be the one GetCurrentColors32 uses.
std::vector<Engine::Math::Rgba8> PixelsOf(const Engine::Rendering::Texture& texture) {
    std::vector<Engine::Math::Rgba8> pixels;
    for (int y = 0; y < texture.Height(); ++y) {
        for (int x = 0; x < texture.Width(); ++x)
            pixels.push_back(texture.GetPixel32(x, y));
    }
    return pixels;
}

// MakeCars wires up the scene and must come first, as the pointers below are null until then.
// Begin then starts a fresh job with the player in it, while the restore test calls Initialize
// with its records instead.
class WashingCarsActionTest : public Testing::JobFixture {
protected:
    // A row starting at `row` and running towards -z, 4 apart; a station of 3 water at the
    // origin; the player stands in the job's volume.
    WashingCarsAction& MakeCars(const int count, const float cleanTime, const int totalRound,
                                const Vector3& row = {3, 0, 6}) {
        // The number of cars comes from the level and not from a field of the job, so it has to be
        // set before Initialize lays out the row.
        manager->levels[0].washingCarCount = count;
        Engine::Core::Scene::Batch batch(scene);
        station = &MakeStation(ItemType::Water, 3);
        job = &MakeJob<WashingCarsAction>(*station);
        Engine::Core::Object& parent = scene.CreateObject("Row");
        parent.GetTransform().SetPosition(row);
        job->carsParentTransform = &parent.GetTransform();
        job->carPrefab = CarPrefab();
        // Car i stands 4 x i further towards -z than the row's start: from z = 6 the cars are at 6
        // and 2.
        job->carsSpaceBetween = 4.0f;
        job->cleanTime = cleanTime;
        job->totalRound = totalRound;
        job->washingParticle =
            &scene.CreateObject("Jet").AttachComponent<Engine::Particles::ParticleSystem>();
        job->washingParticle->playOnCreate = false;
        return *job;
    }
    void Begin() {
        Steps(1);
        job->Initialize();
        // The stander is kept so that a test can take the player out again by clearing its area.
        standing = &StandIn(static_cast<Base::IdleAction&>(*job));
    }
    // Index 0 is the car at the row's start. The call to at() throws on a bad index where [] would
    // read past the end.
    Car& CarAt(const size_t index) const { return *job->Cars().at(index); }
    int Sent(const std::string& name) const {
        const std::vector<std::string> names = ProgressionNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    Base::IdleActionItem* station = nullptr;
    WashingCarsAction* job = nullptr;
    Testing::Stander<Base::IdleAction>* standing = nullptr;
};

// With a clean time of 10 the round lasts 10 / (3 - 2) = 10 s for two cars and 10 / (3 - 1) = 5 s
// for one. The washing speed follows the clean time alone: 1 / 10 a second in both cases.
TEST_F(WashingCarsActionTest, ARoundLastsCleanTimeOverThreeLessTheCarsAndWashesAtATenthASecond) {
    struct Case {
        int cars;
        float roundTime;
    };
    for (const Case c : {Case{2, 10.0f}, Case{1, 5.0f}}) {
        SCOPED_TRACE(c.cars);
        WashingCarsAction& cars = MakeCars(c.cars, 10.0f, 2);
        Begin();
        ASSERT_EQ(cars.Cars().size(), static_cast<size_t>(c.cars));
        EXPECT_EQ(cars.TotalObjective(), c.cars);
        EXPECT_FLOAT_EQ(cars.RoundTime(), c.roundTime);
        EXPECT_FLOAT_EQ(cars.cleanTime, 10.0f);  // the configuration stays as it was set
        Fill(*station);
        SecondsUntil([&] { return cars.IsCarryingItem(); });
        // Two seconds wash 2 x 0.1 = 0.2 whatever the round's length, but they use up a different
        // share of it: the gauge shows 1 - 2 / 10 = 0.8 for two cars and 1 - 2 / 5 = 0.6 for one.
        Seconds(2.0f);
        const float washed = CarAt(c.cars - 1).CleanProgress();  // the nearer car
        EXPECT_NEAR(washed, 0.2f, 0.01f);
        // The fuel gauge shows the share of the round left.
        EXPECT_NEAR(Ring().Progress(), 1.0f - 2.0f / c.roundTime, 0.01f);
        // Both cases share one scene, so each takes down what it built. The stander lets go of the
        // job before the job is destroyed, or it would go on pointing at it.
        standing->area = nullptr;
        scene.Destroy(cars.GetObject());
        scene.Destroy(station->GetObject());
        // The cars are destroyed one by one besides the job. The list is still read from the job
        // after its Destroy call, so this loop has to stay ahead of the steps below.
        for (const auto& car : cars.Cars())
            scene.Destroy(car->GetObject());
        Steps(2);
    }
}

TEST_F(WashingCarsActionTest, EachRoundWashesTheNearerDirtyCarAndItsRestGoesOnToTheNext) {
    WashingCarsAction& cars = MakeCars(2, 10.0f, 2);
    Begin();
    // From the player at the origin, car 1 at (3, 0, 2) is about 3.6 away and car 0 at (3, 0, 6)
    // about 6.7, so the second in the row is washed first.
    Car& nearer = CarAt(1);
    Car& farther = CarAt(0);
    EXPECT_EQ(farther.GetTransform().Position(), Vector3(3, 0, 6));
    EXPECT_EQ(nearer.GetTransform().Position(), Vector3(3, 0, 2));
    Fill(*station);
    SecondsUntil([&] { return cars.IsCarryingItem(); });
    // One step after the gun is in hand, the job has picked its car and turned the player's look
    // to it.
    Steps(1);
    EXPECT_EQ(movement->LookTarget(), &nearer.GetTransform());
    // It is clean 0.1 s before the round ends; those 0.1 s go to the other car.
    const float round = SecondsUntil([&] { return !station->IsReady(); });
    EXPECT_NEAR(round, 10.0f, 0.05f);
    EXPECT_TRUE(nearer.IsCleaned());
    EXPECT_FALSE(nearer.progressBar->GetObject().ActiveSelf());
    EXPECT_TRUE(nearer.cleanParticle->IsPlaying());
    EXPECT_FALSE(nearer.dirtyParticle->IsPlaying());
    EXPECT_TRUE(
        ShowsPicture(*nearer.cleaningObject, PixelsOf(*nearer.cleaningObject->cleanTexture)));
    // A car counts as clean at 0.99, reached after 9.9 s. The remaining 0.1 s at a tenth a second
    // gives the other car 0.01.
    EXPECT_NEAR(farther.CleanProgress(), 0.01f, 0.003f);
    EXPECT_EQ(cars.CompletedObjective(), 1);
    // One clean car of two is not the end of the job, so nothing is reported yet.
    EXPECT_EQ(Sent("washing_cars"), 0);
    // Dry: the gun goes down and the player looks where it likes again.
    Steps(1);
    EXPECT_FALSE(cars.IsCarryingItem());
    EXPECT_EQ(movement->LookTarget(), nullptr);
    EXPECT_FALSE(cars.washingParticle->IsPlaying());

    Fill(*station);
    const float last = SecondsUntil([&] { return cars.IsFinished(); });
    EXPECT_NEAR(last, 9.8f, 0.1f);  // 0.01 to 0.99 at a tenth a second
    EXPECT_TRUE(farther.IsCleaned());
    EXPECT_EQ(cars.CompletedObjective(), 2);
    // A further second lets the gun go down and gives a repeated event time to show. About 10 -
    // 9.8 = 0.2 s of the round was unspent, yet the station must be empty.
    Seconds(1.0f);
    EXPECT_FALSE(cars.IsCarryingItem());
    EXPECT_FALSE(station->IsReady());  // emptied when the last car came clean
    EXPECT_FALSE(TileShown(*station));
    EXPECT_EQ(Sent("washing_cars"), 1);
}

// A single car has a round of 5 s, which washes 5 x 0.1 = 0.5. The second fill needs (0.99 - 0.5)
// / 0.1 = 4.9 s and so just fits into its round, but only if the first half is kept.
TEST_F(WashingCarsActionTest, ACarLeftHalfWashedWhenTheGunRunsDryIsWashedOnAfterTheNextFill) {
    WashingCarsAction& cars = MakeCars(1, 10.0f, 2);
    Begin();
    Car& car = CarAt(0);
    Fill(*station);
    SecondsUntil([&] { return !station->IsReady(); });
    EXPECT_NEAR(car.CleanProgress(), 0.5f, 0.01f);
    // A half-washed car keeps its ring and its dirt effect while the gun is dry; both change only
    // with the car coming clean.
    EXPECT_TRUE(car.progressBar->GetObject().ActiveSelf());
    EXPECT_NEAR(car.progressBar->Progress(), 0.5f, 0.01f);
    EXPECT_TRUE(car.dirtyParticle->IsPlaying());
    Steps(1);
    EXPECT_FALSE(cars.IsCarryingItem());
    EXPECT_EQ(movement->LookTarget(), nullptr);
    Fill(*station);
    SecondsUntil([&] { return cars.IsFinished(); });
    EXPECT_TRUE(car.IsCleaned());
    EXPECT_EQ(Sent("washing_cars"), 1);
}

// Both cars are the same distance from the origin, so the search must replace its choice only for
// a strictly nearer car. One second gives about 0.1 to the first, and the second must stay at
// exactly 0.
TEST_F(WashingCarsActionTest, OfTwoCarsEquallyNearTheFirstInTheRowIsWashed) {
    WashingCarsAction& cars = MakeCars(2, 10.0f, 2, {3, 0, 2});  // cars at z = 2 and -2
    Begin();
    Fill(*station);
    SecondsUntil([&] { return cars.IsCarryingItem(); });
    Seconds(1.0f);
    EXPECT_GT(CarAt(0).CleanProgress(), 0.05f);
    EXPECT_FLOAT_EQ(CarAt(1).CleanProgress(), 0.0f);
}

TEST_F(WashingCarsActionTest, NobodyWalksThroughTheCarsOfTheLevel) {
    // Looks for a walkable point within 0.3 of the place. The obstacle reaches at least 0.5 from
    // its center on the ground, so a search from a car's middle cannot touch the free floor beside
    // it.
    const auto walkable = [this](const Vector3& at) {
        Engine::Navigation::NavigationPoint hit;
        return navigation.NearestPoint(at + Vector3(0.0f, 0.1f, 0.0f), 0.3f, -1, hit);
    };
    // Without this check the failures expected below would also pass on a place that was never
    // walkable.
    ASSERT_TRUE(walkable({3, 0, 6}));  // before the level lays the cars out
    MakeCars(2, 10.0f, 2);
    Begin();
    for (const Vector3& car : {Vector3(3, 0, 6), Vector3(3, 0, 2)})
        EXPECT_FALSE(walkable(car));
    // The obstacles cover z from 5.5 to 6.5 and from 1.5 to 2.5, which leaves 3 units free between
    // the cars, and z = 4 is the middle of that gap.
    EXPECT_TRUE(walkable({3, 0, 4}));  // between them
    EXPECT_TRUE(walkable({0, 0, 0}));  // the player still stands where it stood
}

// With nothing to wash the job is finished as soon as it is initialized, and a finished job's
// station takes no water even from a player who stands in it with a full load.
TEST_F(WashingCarsActionTest, ALevelWithoutCarsHasNothingToWash) {
    WashingCarsAction& cars = MakeCars(0, 10.0f, 2);
    Begin();
    EXPECT_TRUE(cars.Cars().empty());
    EXPECT_TRUE(cars.IsFinished());
    Carry(ItemType::Water, 3);
    StandIn(*station);
    Seconds(1.0f);
    EXPECT_EQ(station->BusyItemCount(), 0);
}

TEST_F(WashingCarsActionTest, ARestoreSetsEachCarFromItsRecordAndSavesThemBack) {
    WashingCarsAction& cars = MakeCars(2, 10.0f, 2);
    Steps(1);
    // One color for each pixel of the car's picture. The count is fixed to its 256 x 256 size, so
    // a picture of another size needs a change here.
    const size_t pixels = 256 * 256;
    std::vector<Models::WashingCarSaveData> records(2);
    records[0].progress = 1.0f;
    // Each record has its own flat color, which is found in neither record of the other car, so
    // records that were swapped or mixed up would show.
    records[0].textureColors.assign(pixels, {10, 20, 30, 255});
    records[1].progress = 0.3f;
    records[1].textureColors.assign(pixels, {40, 50, 60, 255});
    cars.Initialize(records, 1, 1);
    EXPECT_EQ(cars.TotalObjective(), 2);
    EXPECT_EQ(cars.CompletedObjective(), 1);
    EXPECT_EQ(cars.CurrentRound(), 1);
    // The washed car still counts towards the round's length: 10 / (3 - 2) = 10, and not the 5 s
    // that the one dirty car alone would give.
    EXPECT_FLOAT_EQ(cars.RoundTime(), 10.0f);
    Car& clean = CarAt(0);
    // The clean state comes back in full, with the ring hidden and the effects switched, but the
    // saved pixels must win over the clean picture.
    EXPECT_TRUE(clean.IsCleaned());
    EXPECT_FALSE(clean.progressBar->GetObject().ActiveSelf());
    EXPECT_TRUE(clean.cleanParticle->IsPlaying());
    EXPECT_FALSE(clean.dirtyParticle->IsPlaying());
    EXPECT_TRUE(ShowsPicture(*clean.cleaningObject, records[0].textureColors));  // not MakeClean's
    Car& dirty = CarAt(1);
    EXPECT_FLOAT_EQ(dirty.CleanProgress(), 0.3f);
    EXPECT_FLOAT_EQ(dirty.progressBar->Progress(), 0.3f);
    EXPECT_TRUE(dirty.dirtyParticle->IsPlaying());
    EXPECT_TRUE(ShowsPicture(*dirty.cleaningObject, records[1].textureColors));

    const std::vector<Models::WashingCarSaveData> saved = cars.GetCarsSaveData();
    // Stops the test on a wrong count, since the loop below would otherwise index past the end.
    ASSERT_EQ(saved.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Records must come back in the order of the row with progress and pixels unchanged, so
        // that saving and restoring again does not alter a car.
        EXPECT_FLOAT_EQ(saved[i].progress, records[i].progress);
        EXPECT_EQ(saved[i].textureColors, records[i].textureColors);
    }
}

// The first case must load; zero and negative times must fail on cleanTime, which has to be at
// least 0.1.
TEST(WashingCarsActionDataTest, ARoundOfNoWashingTimeDoesNotLoad) {
    Testing::ExpectFieldCases("Brightyard::Gameplay::Actions::WashingCarsAction",
                              {
                                  {R"({"cleanTime": 12})", "", ""},
                                  {R"({"cleanTime": 0})", "cleanTime", "from 0.1 to 600"},
                                  {R"({"cleanTime": -3})", "cleanTime", "from 0.1 to 600"},
                              });
}

}  // namespace
}  // namespace Brightyard::Gameplay::Actions
