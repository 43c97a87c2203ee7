/*
 * Runs a spawner frame by frame and checks when copies appear, where they stand and what is still
 * owed. Spawn adds to the number owed; with no routine running it makes the first copy during the
 * call, and the routine then makes one per spawnTime until nothing is owed and a last wait has
 * passed. CrateSpawner records the game time and the component of a spawn. The fixture runs one
 * frame before a test begins, so Times subtracts that frame to count from 0.
 */
#include "Hollowpine/Scripts/Gameplay/World/Spawner.h"

#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "WorldTestPrefabs.h"

namespace SpawnerTestTypes {

class Crate : public Engine::Core::Component {};

}  // namespace SpawnerTestTypes

ENGINE_COMPONENT(SpawnerTestTypes::Crate);

namespace Hollowpine::Scripts::Gameplay::World {
namespace {

using Engine::Core::Time;
using SpawnerTestTypes::Crate;

class CrateSpawner : public Spawner<Crate> {
public:
    std::vector<double> spawnedAt;
    std::vector<Crate*> handed;

protected:
    // Reached only when the copy carries a Crate; a template without one is reported instead.
    void OnSpawn(Crate& obj) override {
        spawnedAt.push_back(Time::TimeSinceStart());
        handed.push_back(&obj);
    }
};

// Twenty of these frames make up the one second between spawns, so the expected times fall on
// frame ends.
constexpr float kFrame = 0.05f;

class SpawnerTest : public ::testing::Test {
protected:
    SpawnerTest() {
        Engine::Core::Object& object = scene.CreateObject("Spawner");
        object.GetTransform().SetPosition({2.0f, 1.0f, -3.0f});
        // The spawner is turned by 90 degrees and the prefab by 45, so a copy that took over
        // either turn would be noticed.
        object.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
        spawner = &object.AttachComponent<CrateSpawner>();
        spawner->spawnPrefab =
            Testing::MakePrefab("Crate", R"({"name": "Crate", "transform": {"rotation": [0, 45, 0]},
                "components": [{"type": "SpawnerTestTypes::Crate"}]})");
        runtime.Frame(kFrame);
    }
    // Frames until `seconds` of game time have passed since the start.
    void RunUntil(const double seconds) {
        // The small margin absorbs rounding in the summed frame times, which could otherwise cost
        // an extra frame at a whole mark.
        while (Time::TimeSinceStart() + 1e-6 < seconds)
            runtime.Frame(kFrame);
    }
    // Times relative to the first frame's end.
    std::vector<double> Times() const {
        std::vector<double> relative;
        for (const double at : spawner->spawnedAt)
            relative.push_back(at - kFrame);
        return relative;
    }
    // ASSERT_EQ needs a void function and leaves only this helper, so after a size mismatch the
    // calling test carries on.
    static void ExpectTimes(const std::vector<double>& expected, const std::vector<double>& got) {
        ASSERT_EQ(expected.size(), got.size());
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(expected[i], got[i], 1e-4) << i;
    }

    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    CrateSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, ThreeOwedSpawnOneASecondAndTheRoutineOutlivesTheLastByAWait) {
    spawner->Spawn(3);
    EXPECT_EQ(spawner->spawnedAt.size(), 1u);  // the first at once
    // The wait after the third spawn lasts from 2 to 3 seconds, so the routine is still alive at
    // 2.9.
    RunUntil(kFrame + 2.9);
    EXPECT_TRUE(spawner->IsSpawning());
    RunUntil(kFrame + 3.0);
    EXPECT_FALSE(spawner->IsSpawning());
    ExpectTimes({0.0, 1.0, 2.0}, Times());
    EXPECT_EQ(spawner->SpawnCount(), 0);
}

TEST_F(SpawnerTest, SpawnsAddedMidwayExtendTheSameRoutine) {
    spawner->Spawn(3);
    RunUntil(kFrame + 1.5);
    // Two of the three are out by now. The one left and these two come at 2, 3 and 4 seconds.
    spawner->Spawn(2);
    RunUntil(kFrame + 6.0);
    ExpectTimes({0.0, 1.0, 2.0, 3.0, 4.0}, Times());
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(SpawnerTest, ACallDuringTheLastWaitKeepsTheSpacingInsteadOfSpawningTwice) {
    spawner->Spawn(1);
    RunUntil(kFrame + 0.5);
    spawner->Spawn(2);  // the routine still waits out its second after the first spawn
    EXPECT_EQ(spawner->spawnedAt.size(), 1u);
    RunUntil(kFrame + 4.0);
    // The two later copies arrive at 1 and 2 seconds; a spawn inside the second call would have
    // shown up at 0.5.
    ExpectTimes({0.0, 1.0, 2.0}, Times());
}

TEST_F(SpawnerTest, CopiesStandAtTheSpawnerUnturnedAtTheRootAndAreListedInOrder) {
    spawner->spawnTime = 0.0f;  // one a frame
    spawner->Spawn(3);
    // Three frames, from 0.05 to 0.2. The first copy is made in the call, so the other two have
    // time to follow.
    RunUntil(kFrame * 4);
    const auto& spawned = spawner->SpawnedObjects();
    ASSERT_EQ(spawned.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(spawned[i]);
        EXPECT_EQ(spawned[i].Get(), spawner->handed[i]);
        const Engine::Core::Transform& copy = spawned[i]->GetTransform();
        EXPECT_EQ(copy.Parent(), nullptr);
        EXPECT_EQ(copy.Position(), Engine::Math::Vector3(2.0f, 1.0f, -3.0f));
        EXPECT_NEAR(Engine::Math::Angle(copy.Rotation(), Engine::Math::Identity), 0.0f, 1e-3f);
    }

    // Copied out before the list is emptied, so the object's end can still be observed afterwards.
    const Engine::Core::Ref<Crate> first = spawned[0];
    spawner->DestroySpawnedObjects();
    EXPECT_TRUE(spawner->SpawnedObjects().empty());
    runtime.Frame(kFrame);
    EXPECT_FALSE(first);
    spawner->DestroySpawnedObjects();  // nothing left: nothing happens
}

TEST_F(SpawnerTest, ATemplateWithoutTheComponentOrNoTemplateIsReportedAndHandsNothingOver) {
    Engine::Platform::LogCapture log;
    spawner->spawnPrefab = Testing::MakePrefab("Bare", R"({"name": "Bare"})");
    spawner->Spawn(1);
    EXPECT_TRUE(spawner->SpawnedObjects().empty());
    EXPECT_TRUE(spawner->handed.empty());
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "has no SpawnerTestTypes::Crate"));

    // Lets the wait after the first attempt run out, so the next call acts at once and its error
    // is there to be checked.
    RunUntil(kFrame + 1.1);
    spawner->spawnPrefab = nullptr;
    spawner->Spawn(1);
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "spawnPrefab is not set"));
    EXPECT_TRUE(spawner->handed.empty());
}

TEST_F(SpawnerTest, ASpawnerSwitchedOffMidwayServesWhatIsOwedWhenAskedAgain) {
    spawner->Spawn(3);
    spawner->GetObject().SetActive(false);  // the routine dies with its object's activity
    RunUntil(kFrame + 2.5);
    EXPECT_EQ(spawner->spawnedAt.size(), 1u);
    spawner->GetObject().SetActive(true);
    // Two are still owed and this makes three. They come at 2.5, 3.5 and 4.5 seconds, which with
    // the very first gives four before the check at 6.
    spawner->Spawn(1);
    RunUntil(kFrame + 2.5 + 3.5);
    EXPECT_EQ(spawner->spawnedAt.size(), 4u);
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::World
