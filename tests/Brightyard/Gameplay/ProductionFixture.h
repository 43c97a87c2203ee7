/*
 * Brings a level into play that producer, support and worker tests can act on at once. SetUp
 * creates the world in one batch, so that components have their fields before they are created,
 * then builds the navigation and steps one frame; a derived fixture must let it run before calling
 * the helpers. The helpers add objects to that same scene, and the scene owns them, so the
 * references and pointers handed out are only for use while the fixture lives. Players do not walk
 * here: StandIn feeds a build area its visitor by hand, frame by frame.
 */
#pragma once
// A small yard for the producer, support and worker tests, built in code on the game's test
// world: a flat floor, a pool of items and workers, a game manager with one level and
// stand-in jobs, a follow camera, and helpers that make stacks, build areas and producer data.
// The analytics events land in a temporary data folder that the tests read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../AnalyticsEvents.h"
#include "Brightyard/Data/GameData.h"
#include "Brightyard/Data/ProducerData.h"
#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/CustomCamera.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Worker.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Platform/Analytics.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/TempFolder.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tween/TweenManager.h"
#include "GameWorldFixture.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"
#include "StandInJob.h"
#include "TestPrefabs.h"

namespace Brightyard::Testing {

// Component-wise closeness, loose enough for positions reached by a frame-stepped ride.
inline void ExpectNear(const Engine::Math::Vector3& actual, const Engine::Math::Vector3& expected,
                       const float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A walking, animated worker with a small kinematic body, which the stations' triggers see.
inline std::shared_ptr<const Engine::Data::Prefab> WorkerPrefab() {
    // PrefabOf places this text between the brackets of the components array, so it is a bare
    // list: commas between records and none after the last.
    return PrefabOf("Worker", R"(
        {"type": "Engine::Navigation::NavigationAgent",
         "fields": {"speed": 4, "acceleration": 20}},
        {"type": "Engine::Physics::SphereCollider", "fields": {"radius": 0.3}},
        {"type": "Engine::Physics::Rigidbody", "fields": {"isKinematic": true}},
        {"type": "Engine::Animation::Animator"},
        {"type": "Brightyard::Gameplay::Worker"})");
}

// Filled by position in the tests: {4.0f, 5, 5, 0} is a 4 s cycle, room for 5 items in and 5 out,
// and no supports.
struct LevelRecord {
    float produceDuration;
    int inputLimit;
    int outputLimit;
    int supportLimit;
};

// Copies the records in order into a new data object on each call, so changing one yard's data
// leaves the others alone. An empty list gives data without levels.
inline std::shared_ptr<Data::ProducerData> MakeProducerData(const std::vector<LevelRecord>& levels,
                                                            const std::string& tag = "Battery") {
    auto data = std::make_shared<Data::ProducerData>();
    data->produceItemPoolTag = tag;
    for (const LevelRecord& level : levels) {
        Data::ProducerData::ProducerLevelData record;
        record.produceDuration = level.produceDuration;
        record.inputLimit = level.inputLimit;
        record.outputLimit = level.outputLimit;
        record.supportLimit = level.supportLimit;
        data->levelDatas.push_back(record);
    }
    return data;
}

class ProductionFixture : public GameWorldFixture {
protected:
    static constexpr int kItemPoolSize = 24;
    static constexpr int kWorkerPoolSize = 4;
    static constexpr float kShowTargetDuration = 2.0f;
    const Engine::Math::Vector3 kWorkerSpawn{0.0f, 0.0f, -8.0f};

    void SetUp() override {
        {
            // Holds back creation until the block ends. Without it the manager would be created
            // before its game data, jobs and levels are assigned below.
            Engine::Core::Scene::Batch batch(scene);
            Engine::Core::Object& floor = scene.CreateObject("Floor");
            // The floor is 1 thick and centred at -0.5, which puts its top at y = 0, the height at
            // which the stacks, machines and worker spawn point are placed.
            floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
            floor.AttachComponent<Engine::Navigation::NavigationFloor>().size = {40.0f, 1.0f,
                                                                                 40.0f};

            pooler = &scene.CreateObject("Pooler")
                          .AttachComponent<Hollowpine::Scripts::Gameplay::ObjectPooler>();
            // Each entry is a tag, a prefab and a count. The item tags are also the kind names
            // that ItemPrefab writes into the prefab.
            pooler->pools = {{"Battery", ItemPrefab("Battery"), kItemPoolSize},
                             {"Water", ItemPrefab("Water"), kItemPoolSize},
                             {"Paint", ItemPrefab("Paint"), kItemPoolSize},
                             {"Worker", WorkerPrefab(), kWorkerPoolSize}};

            // Jobs that never finish, so the level stays in play.
            leaves = &scene.CreateObject("Leaves").AttachComponent<Leaves>();
            cars = &scene.CreateObject("Cars").AttachComponent<Cars>();
            wall = &scene.CreateObject("Wall").AttachComponent<Wall>();
            manager = &scene.CreateObject("GameManager").AttachComponent<Manager::GameManager>();
            auto gameData = std::make_shared<Data::GameData>();
            gameData->showTargetDuration = kShowTargetDuration;
            // Tests compare a stack's icon with these same sprites, so they must be the fixture's
            // own and not copies.
            gameData->batterySprite = batteryIcon;
            gameData->waterSprite = waterIcon;
            gameData->paintSprite = paintIcon;
            manager->gameData = gameData;
            manager->workerSpawnPosition = kWorkerSpawn;
            manager->cleaningLeavesAction = leaves;
            manager->washingCarsAction = cars;
            manager->paintingWallAction = wall;
            // One level with every job switched on; a test that needs a job missing replaces this
            // list, as the water announcement test does.
            manager->levels = {AllJobs()};
            manager->environmentInfos = {Models::EnvironmentInfo{}};

            Engine::Core::Object& pivot = scene.CreateObject("CameraPivot");
            // The rendering camera is a child of the pivot and is attached before the follow
            // camera on the pivot itself.
            scene.CreateObject("Camera", &pivot.GetTransform())
                .AttachComponent<Engine::Rendering::Camera>();
            camera = &pivot.AttachComponent<Gameplay::CustomCamera>();
        }
        // Must come after the batch has closed, when the floor exists as a created component, and
        // before the frame that starts the level.
        navigation.Build(scene);
        Frame();  // the pool fills, the level starts
    }

    // Returns a fresh value each time, so a test can switch off one job without touching the level
    // already in play.
    static Models::LevelInfo AllJobs() {
        Models::LevelInfo level;
        level.isCleaningLeavesEnabled = true;
        level.isWashingCarsEnabled = true;
        level.isWallPaintingEnabled = true;
        return level;
    }

    // The converter yard passes a limit of 0 and lets the level set the real one when the machine
    // is built.
    Gameplay::Areas::StackArea& MakeStack(const std::string& name, const int limit,
                                          const Engine::Math::Vector3& at = {5, 0, 5}) {
        Engine::Core::Object& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& stack = object.AttachComponent<Gameplay::Areas::StackArea>();
        stack.maxX = 2;
        stack.maxZ = 2;
        stack.spaceBetween = {0.5f, 0.3f, 0.5f};
        stack.SetLimit(limit);
        return stack;
    }

    // A build area for `machine` (hidden until built) that asks for one battery, so it never
    // builds by itself; build it with SetIsBuilded.
    Gameplay::BuildArea& MakeBuildArea(const std::string& name, Engine::Core::Object& machine,
                                       const bool disableAtFirst = false) {
        Engine::Core::Object& object = scene.CreateObject(name);
        Engine::Core::Object& site = scene.CreateObject(name + "Site", &object.GetTransform());
        // Opened after both objects exist but before the area is attached, so the area is created
        // with its requirement, machine and site already set.
        Engine::Core::Scene::Batch batch(scene);
        auto& area = object.AttachComponent<Gameplay::BuildArea>();
        area.disableAtFirst = disableAtFirst;
        // A new requirement for each area, so that a delivery to one can't count towards another.
        auto requirement = std::make_shared<Models::ItemRequirement>();
        requirement->type = Definitions::ItemType::Battery;
        requirement->count = 1;
        area.itemRequirements = {requirement};
        // A plain pointer: the machine has to stay in the scene as long as the area does.
        area._buildObject = &machine;
        area._buildRoot = &site;
        return area;
    }

    // A standing player carrying `batteries` on his back.
    Gameplay::Player& MakePlayer(const int batteries) {
        // The player gets no collider or body, so no trigger notices him; tests bring him to an
        // area through StandIn.
        Engine::Core::Object& object = scene.CreateObject("Player");
        object.SetTag("Player");
        Engine::Core::Object& back = scene.CreateObject("Back", &object.GetTransform());
        Engine::Core::Scene::Batch batch(scene);
        auto& stack = back.AttachComponent<Gameplay::Areas::StackArea>();
        stack.spaceBetween = {0.0f, 0.3f, 0.0f};
        // Taken as real items rather than a number, so the count a test reads back drops by one
        // for each battery delivered.
        for (int i = 0; i < batteries; ++i)
            stack.CreateItem(Definitions::ItemType::Battery);
        auto& player = object.AttachComponent<Gameplay::Player>();
        player.inventory = &stack;
        // The manager knows one player at a time; a second call replaces the first.
        manager->player = &player;
        return player;
    }
    // The player stands in the area's volume for `seconds`, one step a frame.
    void StandIn(Gameplay::BuildArea& area, const Gameplay::Player& player, const float seconds) {
        // Rounds the time up to whole frames: zero seconds takes no step, and any positive time
        // takes at least one.
        for (int i = 0; i * kFrame < seconds; ++i) {
            // Stay comes before the frame, so the area has already seen the player when that
            // frame's updates run.
            area.Stay(player.GetObject());
            Frame();
        }
    }

    // Null until SetUp has run; the scene owns what these point to.
    Hollowpine::Scripts::Gameplay::ObjectPooler* pooler = nullptr;
    Manager::GameManager* manager = nullptr;
    Gameplay::CustomCamera* camera = nullptr;
    using Leaves = StandInJob<Gameplay::Actions::CleaningLeavesAction>;
    using Cars = StandInJob<Gameplay::Actions::WashingCarsAction>;
    using Wall = StandInJob<Gameplay::Actions::PaintingWallAction>;
    Leaves* leaves = nullptr;
    Cars* cars = nullptr;
    Wall* wall = nullptr;
};

}  // namespace Brightyard::Testing
