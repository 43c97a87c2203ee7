// The yard scene as shipped, played headless through the pointer only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/LevelCompletedCar.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/Producers/BatteryProducer.h"
#include "Brightyard/Gameplay/Producers/WaterProducer.h"
#include "Brightyard/Gameplay/Supports/BicycleSupport.h"
#include "Brightyard/Gameplay/UI/CardEntrance.h"
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Brightyard/Gameplay/UI/UIStackInspector.h"
#include "Brightyard/Gameplay/Worker.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Navigation/NavigationObstacle.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/MeshSource.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectLayout.h"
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

// Battery to water: collect the starting batteries, build the battery producer and the water
// producer (each machine then stands where the player stood), fetch a battery from the battery
// output round the machines and feed it to the water producer, which makes water of it. The
// player walks by the navigation mesh here (the bot's tests drive the pointer).
TEST(GameSceneEconomyTest, BuildingTheBatteryAndWaterProducersTurnsABatteryIntoWater) {
    // Level 2 washes a car, so it has a water machine to build (level 1 hides it).
    LiveYard yard(540, 960, 2);
    ASSERT_TRUE(yard.started);
    yard.Frames(2);
    const Manager::GameManager& manager = *Manager::GameManager::Instance();
    Gameplay::Player& player = *manager.player;
    Gameplay::Controls::PlayerMovement& movement = *player.movement;
    const auto walkTo = [&](const Engine::Core::Component& place) {
        const Engine::Math::Vector3 goal = place.GetTransform().Position();
        movement.Goto(goal);
        return yard.Until(
            [&] {
                const Engine::Math::Vector3 to = goal - player.GetTransform().Position();
                return glm::length(Vector2(to.x, to.z)) < 0.3f && movement.IsNavMeshStopped();
            },
            10.0f);
    };
    const Gameplay::Areas::StackArea& carried = *player.inventory;
    ASSERT_TRUE(walkTo(*manager.startingStackArea));
    ASSERT_TRUE(yard.Until([&] { return carried.Count() == 8; }, 2.0f));
    ASSERT_TRUE(walkTo(*manager.batteryBuildArea));
    ASSERT_TRUE(yard.Until([&] { return manager.batteryBuildArea->IsBuilded(); }, 3.0f));
    ASSERT_TRUE(walkTo(*manager.waterBuildArea));
    ASSERT_TRUE(yard.Until([&] { return manager.waterBuildArea->IsBuilded(); }, 3.0f));
    EXPECT_FALSE(manager.paintBuildArea->IsBuilded());
    EXPECT_TRUE(manager.waterProducer->GetObject().ActiveInHierarchy());

    Gameplay::Areas::StackArea& batteries = *manager.batteryProducer->outputStackArea;
    ASSERT_TRUE(yard.Until([&] { return batteries.Count() > 0; }, 5.0f));
    ASSERT_TRUE(walkTo(batteries));
    ASSERT_TRUE(yard.Until([&] { return carried.Count() > 0; }, 1.0f));
    ASSERT_TRUE(walkTo(*manager.waterProducer->inputStackArea));
    // The battery goes in, and comes out of the water producer as water.
    const Gameplay::Areas::StackArea& water = *manager.waterProducer->outputStackArea;
    ASSERT_TRUE(yard.Until([&] { return water.Count() > 0; }, 8.0f));
    EXPECT_EQ(water.GetCountByType(Definitions::ItemType::Water), water.Count());

    std::ifstream analytics(yard.AnalyticsFile());
    std::vector<std::string> built;
    for (std::string line; std::getline(analytics, line);) {
        const json event = json::parse(line);
        if (event["event"] != "progression") continue;
        EXPECT_EQ(event["progression01"], "level_2");
        built.push_back(event["progression02"]);
    }
    EXPECT_EQ(built, (std::vector<std::string>{"battery_producer", "water_producer"}));
}

TEST_F(GameSceneTest, BuildingTheBatteryProducerShowsWhereTheLeavesWillBeWithControlOff) {
    // Shortly after the battery producer is built by delivery.
    const json dump = Run(4.5, "build_battery_producer.json");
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
        const auto* canvas = yard.Find("Canvas")->FindComponent<Engine::UI::Canvas>();
        ASSERT_TRUE(ring && knob && canvas);
        // Drawn radius in pixels: the ring's size in canvas units at this window's scale.
        const float radius =
            ring->FindComponent<Engine::UI::RectLayout>()->sizeDelta.x * canvas->ScaleFactor() / 2;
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
    LiveYard yard(540, 960, 8);  // every machine takes part
    ASSERT_TRUE(yard.started);
    for (const auto& object : yard.Scene().Objects()) {
        if (auto* area = object->FindComponent<Gameplay::BuildArea>()) area->SetIsBuilded(true);
    }
    yard.Frames(3);
    ASSERT_EQ(Manager::GameManager::Instance()->CurrentLevel(), 8);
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
        const auto* stack = object->FindComponent<Gameplay::Areas::StackArea>();
        ASSERT_TRUE(stack && stack->uiStackInspector);
        const Gameplay::UI::UIItem* tile = stack->uiStackInspector->uiItem.Get();
        ASSERT_TRUE(tile && tile->spriteRenderer);
        EXPECT_TRUE(tile->GetObject().ActiveInHierarchy());
        EXPECT_EQ(tile->spriteRenderer->sprite, Gameplay::Item::GetIcon(kind));
    }
    int tiles = 0;
    for (const auto& object : yard.Scene().Objects()) {
        const auto* stack = object->FindComponent<Gameplay::Areas::StackArea>();
        if (!stack || !stack->uiStackInspector || !stack->GetObject().ActiveInHierarchy()) continue;
        ++tiles;
        EXPECT_NE(stack->uiStackInspector->uiItem->spriteRenderer->sprite, nullptr)
            << object->Path();
    }
    EXPECT_EQ(tiles, 5);
}

// Ground boxes seen from above, in world units.
struct Flat {
    float minX, minZ, maxX, maxZ;
    bool Overlaps(const Flat& other) const {
        return minX < other.maxX && other.minX < maxX && minZ < other.maxZ && other.minZ < maxZ;
    }
    float DistanceTo(const Engine::Math::Vector3& p) const {
        const float dx = std::max({minX - p.x, 0.0f, p.x - maxX});
        const float dz = std::max({minZ - p.z, 0.0f, p.z - maxZ});
        return std::sqrt(dx * dx + dz * dz);
    }
};

template <class Corners>
Flat FlatOf(const Corners& corners) {
    Flat flat{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Engine::Math::Vector3& c : corners) {
        flat = {std::min(flat.minX, c.x), std::min(flat.minZ, c.z), std::max(flat.maxX, c.x),
                std::max(flat.maxZ, c.z)};
    }
    return flat;
}

Flat Union(const Flat& a, const Flat& b) {
    return {std::min(a.minX, b.minX), std::min(a.minZ, b.minZ), std::max(a.maxX, b.maxX),
            std::max(a.maxZ, b.maxZ)};
}

// The ground under every mesh drawn at or below `root`, hidden ones included.
Flat DrawnFlat(const Engine::Core::Object& root) {
    Flat flat{1e9f, 1e9f, -1e9f, -1e9f};
    std::vector<Engine::Rendering::MeshSource*> filters;
    root.FindComponentsInSubtree(filters, true);
    for (const Engine::Rendering::MeshSource* filter : filters) {
        const Engine::Rendering::Bounds local = filter->mesh->GetBounds();
        std::vector<Engine::Math::Vector3> corners;
        for (int i = 0; i < 8; ++i) {
            const Engine::Math::Vector3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                                             (i & 4) ? 1.0f : -1.0f};
            corners.push_back(
                filter->GetTransform().TransformPoint(local.center + sign * local.extents));
        }
        flat = Union(flat, FlatOf(corners));
    }
    return flat;
}

// The ground a machine stands on: its navigation footprint.
Flat FootprintOf(const Engine::Core::Object& machine) {
    const auto* obstacle =
        machine.FindComponentInSubtree<Engine::Navigation::NavigationObstacle>(true);
    EXPECT_TRUE(obstacle) << machine.Path();
    return obstacle ? FlatOf(obstacle->WorldCorners()) : Flat{};
}

// A machine built in play appears where the player stands: the player is put beside it, and
// steering into it, from any side, never walks the player into its body.
TEST(GameSceneMachinesTest, ABuiltMachineBlocksItsFootprintAndPutsAStandingPlayerBeside) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    yard.Frames(2);
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    ASSERT_TRUE(manager && manager->player && manager->batteryBuildArea);
    Engine::Core::Transform& player = manager->player->GetTransform();
    const float radius = Engine::Navigation::NavMesh::World()->Settings().agentRadius;
    Gameplay::BuildArea& site = *manager->batteryBuildArea;
    player.SetPosition(site.GetTransform().Position() + Engine::Math::Vector3{0.3f, 0, 0.2f});
    yard.Frames(2);
    site.SetIsBuilded(true);
    yard.Frames(2);
    const Flat body = FootprintOf(*site._buildObject);
    EXPECT_GE(body.DistanceTo(player.Position()), radius - 0.1f);
    // Steer at the machine's middle from where the player stands, then from the other sides.
    for (const Engine::Math::Vector3 side :
         {Engine::Math::Vector3{0, 0, 0}, {3, 0, 0}, {0, 0, 3}, {-3, 0, 0}, {0, 0, -3}}) {
        const Engine::Math::Vector3 middle = site.GetTransform().Position();
        if (side != Engine::Math::Vector3{0.0f}) player.SetPosition(middle + side);
        yard.Frames(2);
        const Vector2 anchor{270, 300};
        yard.Press(anchor);
        for (int frame = 0; frame < 90; ++frame) {
            const Engine::Math::Vector3 toward = middle - player.Position();
            yard.Drag(anchor + Vector2{toward.x, toward.z} * 40.0f);
            ASSERT_GE(body.DistanceTo(player.Position()), radius - 0.1f)
                << "frame " << frame << " from " << side.x << ", " << side.z;
        }
        yard.Release();
    }
}

// Decoration keeps clear of the places where machines are built: a tree or a hedge in a
// construction site would stand inside the machine once it is built.
TEST(GameSceneDecorationTest, NoDecorationStandsInABuildSiteOrUnderItsMachine) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    std::vector<std::pair<std::string, Flat>> sites;
    for (const auto& object : yard.Scene().Objects()) {
        const auto* area = object->FindComponent<Gameplay::BuildArea>();
        if (!area) continue;
        // The volume where the player hands items over, and the pad and posts as drawn.
        const Flat site = Union(FlatOf(Engine::Navigation::NavigationBox(*object, {}, {})),
                                DrawnFlat(*area->_buildRoot));
        sites.emplace_back(object->Path(), site);
        sites.emplace_back(object->Path() + " machine", FootprintOf(*area->_buildObject));
    }
    ASSERT_EQ(sites.size(), 14u);
    int decorations = 0;
    for (const char* group : {"Yard/Garden", "Yard/Courtyard", "Yard/Winter"}) {
        for (Engine::Core::Transform* child : yard.Find(group)->GetTransform().Children()) {
            ++decorations;
            const Flat decoration = DrawnFlat(child->GetObject());
            for (const auto& [name, site] : sites)
                EXPECT_FALSE(decoration.Overlaps(site))
                    << child->GetObject().Path() << " at " << child->Position().x << ", "
                    << child->Position().z << " stands in " << name;
        }
    }
    EXPECT_GT(decorations, 10);
}

}  // namespace
}  // namespace Brightyard::App

namespace Brightyard::App {
namespace {

using Testing::LiveYard;

// The level table a new player climbs: leaves alone first, then each job and the two-car wash,
// every combination the yard offers, over at least three yards.
TEST(GameSceneLevelsTest, TheTableOffersEveryCombinationOfJobsAndThreeYards) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    const Manager::GameManager& manager = *Manager::GameManager::Instance();
    ASSERT_GE(manager.levels.size(), 8u);
    const Models::LevelInfo& first = manager.levels[0];
    EXPECT_TRUE(first.isCleaningLeavesEnabled && !first.isWashingCarsEnabled &&
                !first.isWallPaintingEnabled);
    struct Combination {
        bool leaves;
        int cars;  // 0: no car washing
        bool wall;
    };
    const Combination wanted[] = {{true, 0, false}, {true, 1, false}, {true, 2, false},
                                  {true, 0, true},  {false, 1, true}, {false, 2, true},
                                  {true, 1, true},  {true, 2, true}};
    for (const Combination& c : wanted) {
        const bool offered = std::any_of(
            manager.levels.begin(), manager.levels.end(), [&](const Models::LevelInfo& level) {
                const int cars = level.isWashingCarsEnabled ? level.washingCarCount : 0;
                return level.isCleaningLeavesEnabled == c.leaves && cars == c.cars &&
                       level.isWallPaintingEnabled == c.wall;
            });
        EXPECT_TRUE(offered) << "leaves " << c.leaves << ", cars " << c.cars << ", wall " << c.wall;
    }
    for (const Models::LevelInfo& level : manager.levels) {
        if (level.isWashingCarsEnabled) {
            EXPECT_GE(level.washingCarCount, 1);
        }
    }
    ASSERT_GE(manager.environmentInfos.size(), 3u);
    for (size_t i = 0; i < manager.environmentInfos.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(manager.environmentInfos[i].floorColor,
                      manager.environmentInfos[j].floorColor);
            EXPECT_NE(manager.environmentInfos[i].environmentObject.Get(),
                      manager.environmentInfos[j].environmentObject.Get());
        }
    }
}

// Each yard's level loads clean: its decorations shown and the others hidden, its floor and
// fog, the ride home hidden until the end.
TEST(GameSceneLevelsTest, EachYardLoadsWithItsOwnFloorFogAndDecorations) {
    for (const int level : {1, 2, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Engine::Platform::LogCapture log;
        LiveYard yard(540, 960, level);
        ASSERT_TRUE(yard.started);
        yard.Frames(2);
        const Manager::GameManager& manager = *Manager::GameManager::Instance();
        ASSERT_EQ(manager.CurrentLevel(), level);
        const Models::EnvironmentInfo* environment = manager.Environment();
        ASSERT_TRUE(environment && environment->environmentObject);
        for (const Models::EnvironmentInfo& other : manager.environmentInfos)
            EXPECT_EQ(other.environmentObject->ActiveSelf(), &other == environment)
                << other.environmentObject->Path();
        EXPECT_EQ(manager.floorMeshRenderer->GetMaterial().color, environment->floorColor);
        EXPECT_EQ(Engine::Rendering::RenderSettings::Current().fogColor, environment->fogColor);
        ASSERT_TRUE(manager.levelCompletedCar);
        EXPECT_FALSE(manager.levelCompletedCar->GetObject().ActiveSelf());
        for (const auto& line : log.Lines())
            EXPECT_LT(line.level, Engine::Platform::LogLevel::Warning) << line.text;
    }
}

// The bot plays level 1 to its end; while the ride drives in, a press on NEXT starts level 2
// at once.
TEST(GameSceneClosingTest, NextDuringTheDriveInStartsTheNextLevelAtOnce) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    yard.autoplay = true;
    const auto carShown = [] {
        const Manager::GameManager* manager = Manager::GameManager::Instance();
        return manager && manager->levelCompletedCar &&
               manager->levelCompletedCar->GetObject().ActiveSelf();
    };
    ASSERT_TRUE(yard.Until(carShown, 300.0f));
    yard.autoplay = false;
    yard.Frames(60);
    const Gameplay::LevelCompletedCar& car = *Manager::GameManager::Instance()->levelCompletedCar;
    ASSERT_NE(car.GetTransform().Position(), car.waitPosition);  // still driving in
    Engine::Math::Vector3 corners[4];
    yard.Find("Canvas/LevelCompletedPanel/Card/NextButton")
        ->FindComponent<Engine::UI::RectLayout>()
        ->GetWorldCorners(corners);
    const Vector2 button{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    yard.Press(button);
    yard.Release();
    yard.Frames(1);
    const Manager::GameManager* next = Manager::GameManager::Instance();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->CurrentLevel(), 2);
    EXPECT_TRUE(next->GameTimer().IsRunning());
    EXPECT_FALSE(next->levelCompletedCar->GetObject().ActiveSelf());
    EXPECT_TRUE(yard.Find("Canvas/GamePanel")->ActiveSelf());
}

// The bot plays level 1 to its end: confetti of many colours bursts, the card drops into its
// resting place, and the player and a worker of every built station ride off on the car.
TEST(GameSceneClosingTest, TheLevelEndsWithConfettiTheCardsEntranceAndTheCrewRidingOff) {
    LiveYard yard;
    ASSERT_TRUE(yard.started);
    yard.autoplay = true;
    Engine::Core::Object* card = yard.Find("Canvas/LevelCompletedPanel/Card");
    ASSERT_TRUE(card);
    ASSERT_FALSE(card->ActiveInHierarchy());
    // The card shows with the completion hand-over.
    ASSERT_TRUE(yard.Until([&] { return card->ActiveInHierarchy(); }, 300.0f));
    yard.autoplay = false;
    const Manager::GameManager& manager = *Manager::GameManager::Instance();
    EXPECT_TRUE(manager.IsLevelCompleted());
    const auto& entrance = *card->FindComponent<Gameplay::UI::CardEntrance>();
    EXPECT_TRUE(entrance.Entrance().IsActive());
    EXPECT_NE(card->GetTransform().LocalScale(), entrance.RestingScale());

    const auto& confetti =
        *yard.Find("CameraRig/Camera/Confetti")->FindComponent<Engine::Particles::ParticleSystem>();
    yard.Frames(2);
    ASSERT_TRUE(confetti.GetObject().ActiveInHierarchy());
    EXPECT_TRUE(confetti.IsPlaying());
    ASSERT_GT(confetti.ParticleCount(), 20u);
    std::vector<Engine::Math::Vector4> colours;
    for (const Engine::Particles::Particle& piece : confetti.Particles()) {
        EXPECT_NE(std::find(confetti.startColors.begin(), confetti.startColors.end(), piece.color),
                  confetti.startColors.end());
        if (std::find(colours.begin(), colours.end(), piece.color) == colours.end())
            colours.push_back(piece.color);
    }
    EXPECT_GE(colours.size(), 4u);

    ASSERT_TRUE(yard.Until([&] { return !entrance.Entrance().IsActive(); }, 3.0f));
    EXPECT_EQ(card->GetTransform().LocalPosition(), entrance.RestingPosition());
    EXPECT_EQ(card->GetTransform().LocalScale(), entrance.RestingScale());

    const Gameplay::LevelCompletedCar& car = *manager.levelCompletedCar;
    const auto leaving = [&] {
        return car.GetObject().ActiveSelf() && car.Boarded() > 0 &&
               car.GetTransform().Position() != car.waitPosition;
    };
    ASSERT_TRUE(yard.Until(leaving, 60.0f)) << "the car never drove off";
    size_t built = 0;
    for (const auto& support : manager.bicycleSupports)
        built += support && support->GetObject().ActiveSelf();
    std::vector<const Engine::Core::Transform*> crew{&manager.player->GetTransform()};
    for (const Engine::Core::Transform* rider : car.GetTransform().Children()) {
        if (rider->GetObject().FindComponent<Gameplay::Worker>()) crew.push_back(rider);
    }
    EXPECT_EQ(crew.size(), built + 1);
    EXPECT_EQ(car.Boarded(), static_cast<int>(built + 1));
    for (const Engine::Core::Transform* rider : crew) {
        EXPECT_TRUE(car.Carries(*rider));
        EXPECT_TRUE(rider->GetObject().ActiveInHierarchy());
        EXPECT_LT(glm::distance(rider->Position(), car.GetTransform().Position()), 3.0f);
    }
    // They go with it to the end of the drive: the next level comes with the crew still aboard.
    // The riders go with the car's scene, so while the car lives so do they.
    const Engine::Core::Ref<const Gameplay::LevelCompletedCar> ride(&car);
    ASSERT_TRUE(yard.Until(
        [&] {
            if (!ride) return true;
            for (const Engine::Core::Transform* rider : crew)
                EXPECT_TRUE(ride->Carries(*rider));
            return false;
        },
        10.0f));
    const auto nextLevel = [] {
        const Manager::GameManager* next = Manager::GameManager::Instance();
        return next && next->CurrentLevel() == 2;
    };
    EXPECT_TRUE(yard.Until(nextLevel, 1.0f));
}

}  // namespace
}  // namespace Brightyard::App
