#pragma once
// A small yard for the cleaning-job tests, built in code on the game's test world: a flat floor, a
// pool of items and of the leaves' burst, a game manager whose three machines can be built, and a
// player with a stack on its back, two hands, a ring overhead, an animator and the joystick's
// movement. Helpers make a job's tool station with its tile and tool, stand the player in a
// station's or a job's volume every physics step, and read the analytics back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../AnalyticsEvents.h"
#include "Brightyard/Data/GameData.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Base/IdleAction.h"
#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Brightyard/Gameplay/UI/UIStackInspector.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/TempFolder.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/ArcDisc.h"
#include "GameWorldFixture.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"
#include "TestPrefabs.h"
#include "YardFixture.h"

namespace Brightyard::Testing {

// The simplest job on the base: `total` units it never works off by itself, the carrying
// switches and work steps it saw.
class RecordingJob : public Gameplay::Base::IdleAction {
public:
    RecordingJob() : IdleAction({Hand::Right, Definitions::CarryItemType::TwoHand, true}) {}
    void Begin(const int total) { SetTotalObjective(total); }
    void OnFrame() override { SmoothTool(); }

    std::vector<bool> switches;
    int workSteps = 0;

protected:
    void OnCarryingSwitched(const bool carrying) override { switches.push_back(carrying); }
    void WorkStep(Gameplay::Player& /*player*/) override { ++workSteps; }
};

// Loads one object carrying `components` (the inside of its "components" array) into a scene
// of its own; the load error, empty when it loaded.
inline std::string LoadError(const std::string& components) {
    Engine::Core::Runtime runtime;
    std::string error;
    const std::string text =
        R"({"objects": [{"name": "Job", "components": [)" + components + "]}]}";
    Engine::Data::SceneFiles::LoadText(text, "scenes/Jobs.json", runtime.ActiveScene(), &error);
    return error;
}

// A component's fields as a scene gives them, and what loading them must say.
struct FieldCase {
    const char* fields;  // the component's "fields" object
    const char* field;   // the field the error names; empty: it loads
    const char* why;     // a part of the error's reason
};

// Loads each case's fields into a component of `type` and checks it loads or fails as it says.
inline void ExpectFieldCases(const std::string& type, std::initializer_list<FieldCase> cases) {
    for (const FieldCase& c : cases) {
        const std::string error =
            LoadError(R"({"type": ")" + type + R"(", "fields": )" + std::string(c.fields) + "}");
        if (*c.field == '\0') {
            EXPECT_EQ(error, "") << c.fields;
            continue;
        }
        EXPECT_NE(error.find("field \"" + std::string(c.field) + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

class JobFixture : public GameWorldFixture {
protected:
    static constexpr int kItemPoolSize = 24;
    static constexpr int kBurstPoolSize = 8;
    static constexpr int kPropLayer = 8;

    void SetUp() override {
        Engine::Input::Input::Reset();
        Engine::Core::Layers::SetName(kPropLayer, "Prop");
        {
            Engine::Core::Scene::Batch batch(scene);
            Engine::Core::Object& floor = scene.CreateObject("Floor");
            floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
            floor.AttachComponent<Engine::Navigation::NavigationFloor>().size = {20.0f, 1.0f,
                                                                                 20.0f};
            pooler = &scene.CreateObject("Pooler")
                          .AttachComponent<Hollowpine::Scripts::Gameplay::ObjectPooler>();
            pooler->pools = {{"Battery", ItemPrefab("Battery"), kItemPoolSize},
                             {"Water", ItemPrefab("Water"), kItemPoolSize},
                             {"Paint", ItemPrefab("Paint"), kItemPoolSize},
                             {"Particles/Leaves", PrefabOf("Burst", ""), kBurstPoolSize}};
            for (auto* area : {&batteryArea, &waterArea, &paintArea})
                *area = &scene.CreateObject("BuildArea").AttachComponent<Gameplay::BuildArea>();
            manager = &scene.CreateObject("GameManager").AttachComponent<Manager::GameManager>();
            auto gameData = std::make_shared<Data::GameData>();
            gameData->batterySprite = batteryIcon;
            gameData->waterSprite = waterIcon;
            gameData->paintSprite = paintIcon;
            gameData->waterUiColor = {0.2f, 0.5f, 1.0f, 1.0f};
            manager->gameData = gameData;
            manager->batteryBuildArea = batteryArea;
            manager->waterBuildArea = waterArea;
            manager->paintBuildArea = paintArea;
            // Enabled with no job in the registry: the level never ends under the tests.
            Models::LevelInfo level;
            level.isCleaningLeavesEnabled = true;
            level.washingCarCount = carCount;
            manager->levels = {level};
            manager->environmentInfos = {Models::EnvironmentInfo{}};
            MakePlayer();
        }
        navigation.Build(scene);
        for (Gameplay::BuildArea* area : {batteryArea, waterArea, paintArea})
            area->SetIsBuilded(true);
        Frame();  // the pool fills, the level starts
    }
    void TearDown() override { Engine::Input::Input::Reset(); }

    // A station for `fuel` at `at` with its tile and its tool, a child resting 0.5 above it.
    Gameplay::Base::IdleActionItem& MakeStation(const Definitions::ItemType fuel, const int count,
                                                const Engine::Math::Vector3& at = {0, 0, 0}) {
        Engine::Core::Object& object = scene.CreateObject("Station");
        object.GetTransform().SetPosition(at);
        Engine::Core::Object& inspectorObject =
            scene.CreateObject("Inspector", &object.GetTransform());
        Engine::Core::Object& tool = scene.CreateObject("Tool", &object.GetTransform());
        tool.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        Engine::Core::Scene::Batch batch(scene);
        auto& inspector = inspectorObject.AttachComponent<Gameplay::UI::UIStackInspector>();
        inspector.uiItem = &inspectorObject.AttachComponent<Gameplay::UI::UIItem>();
        auto& station = object.AttachComponent<Gameplay::Base::IdleActionItem>();
        station.uiStackInspector = &inspector;
        station.itemRequirement = std::make_shared<Models::ItemRequirement>();
        station.itemRequirement->type = fuel;
        station.itemRequirement->count = count;
        station.carryItemTransform = &tool.GetTransform();
        return station;
    }
    // A job of type Job on a new object at `at`, its station set; created when the batch closes.
    template <class Job>
    Job& MakeJob(Gameplay::Base::IdleActionItem& station, const Engine::Math::Vector3& at = {},
                 const std::string& name = "Job") {
        Engine::Core::Object& object = scene.CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& job = object.AttachComponent<Job>();
        job.actionItem = &station;
        return job;
    }

    // Items of the kinds given on the player's back.
    void Carry(const Definitions::ItemType kind, const int count) {
        for (int i = 0; i < count; ++i)
            player->inventory->CreateItem(kind);
    }
    // The player stands in `area`'s volume every physics step from now on.
    template <class Area>
    Stander<Area>& StandIn(Area& area) {
        auto& stander = scene.CreateObject("Stander").AttachComponent<Stander<Area>>();
        stander.area = &area;
        stander.who = &player->GetObject();
        return stander;
    }
    // Fills a station the player stands at with its round of fuel, carried for the purpose.
    void Fill(Gameplay::Base::IdleActionItem& station) {
        const Models::ItemRequirement& requirement = *station.itemRequirement;
        Carry(requirement.type, requirement.count - requirement.completed);
        auto& stander = StandIn(station);
        for (int frames = 0; !station.IsReady() && frames < 600; ++frames)
            Frame();
        scene.Destroy(stander.GetObject());
        ASSERT_TRUE(station.IsReady());
    }

    // The player steers (the pointer held and dragged) or stands (released).
    void Steer(const bool steering) {
        using Engine::Input::Input;
        Input::BeginFrame();
        if (steering) {
            Input::MouseButton(0, true, {100.0f, 100.0f});
        } else {
            Input::MouseButton(0, false, {100.0f, 100.0f});
        }
        runtime.Frame(kFrame);
        Input::BeginFrame();
    }

    // Physics steps of 0.02 s, one a frame, for tests that count steps.
    void Steps(const int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(Engine::Core::Time::FixedDeltaTime());
    }

    Engine::Core::Transform& Parent(const Gameplay::Base::IdleActionItem& station) const {
        return *station.carryItemTransform->Parent();
    }
    bool TileShown(const Gameplay::Base::IdleActionItem& station) const {
        return station.uiStackInspector->GetObject().ActiveSelf();
    }
    const std::string& TileText(const Gameplay::Base::IdleActionItem& station) const {
        return station.uiStackInspector->uiItem->ShownText();
    }
    Gameplay::UI::CircleProgress& Ring() const { return *player->progressBar; }

    // The level's car count, read by the car-washing job (set before SetUp runs).
    int carCount = 0;

    Hollowpine::Scripts::Gameplay::ObjectPooler* pooler = nullptr;
    Manager::GameManager* manager = nullptr;
    Gameplay::BuildArea* batteryArea = nullptr;
    Gameplay::BuildArea* waterArea = nullptr;
    Gameplay::BuildArea* paintArea = nullptr;
    Gameplay::Player* player = nullptr;
    Gameplay::Controls::PlayerMovement* movement = nullptr;
    Engine::Navigation::NavigationAgent* agent = nullptr;
    Engine::Animation::Animator* animator = nullptr;
    Engine::Core::Transform* rightHand = nullptr;
    Engine::Core::Transform* leftHand = nullptr;

private:
    // The player at the origin: hands beside it at shoulder height, the ring overhead.
    void MakePlayer() {
        Engine::Core::Object& object = scene.CreateObject("Player");
        object.SetTag("Player");
        Engine::Core::Object& back = scene.CreateObject("Back", &object.GetTransform());
        rightHand = &scene.CreateObject("RightHand", &object.GetTransform()).GetTransform();
        rightHand->SetLocalPosition({0.5f, 1.4f, 0.5f});
        leftHand = &scene.CreateObject("LeftHand", &object.GetTransform()).GetTransform();
        leftHand->SetLocalPosition({-0.5f, 1.4f, 0.5f});
        Engine::Core::Object& ring = scene.CreateObject("Ring", &object.GetTransform());
        Engine::Core::Object& icon = scene.CreateObject("Icon", &ring.GetTransform());
        auto& stack = back.AttachComponent<Gameplay::Areas::StackArea>();
        stack.spaceBetween = {0.0f, 0.3f, 0.0f};
        agent = &object.AttachComponent<Engine::Navigation::NavigationAgent>();
        animator = &object.AttachComponent<Engine::Animation::Animator>();
        movement = &object.AttachComponent<Gameplay::Controls::PlayerMovement>();
        player = &object.AttachComponent<Gameplay::Player>();
        player->inventory = &stack;
        auto& progress = ring.AttachComponent<Gameplay::UI::CircleProgress>();
        progress.progressDisc = &ring.AttachComponent<Engine::UI::ArcDisc>();
        progress.iconSpriteRenderer = &icon.AttachComponent<Engine::Rendering::SpriteRenderer>();
        player->progressBar = &progress;
        player->rightHandTransform = rightHand;
        player->leftHandTransform = leftHand;
        manager->player = player;
    }
};

}  // namespace Brightyard::Testing
