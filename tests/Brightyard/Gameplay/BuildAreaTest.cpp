/*
 * Checks how a site takes carried items from a standing player, flies each into its volume and
 * shows a machine once every need has landed. MakeSite wires area, machine, root and tile panel
 * together while the area's creation is held back. StandIn then offers the player to the area in
 * each physics step, and Steps advances one such step per frame, so takes and landings can be
 * counted in whole steps. Items leaving the player are logged in one list, and the machine logs
 * what it is told. Tests that need a bound panel run a step first, since binding happens at the
 * area's start.
 */
#include "Brightyard/Gameplay/BuildArea.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/UI/UIBuild.h"
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Brightyard/Interfaces/IBuildableObject.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Data/RecordJson.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "YardFixture.h"

namespace Brightyard::Gameplay {
namespace {

using Definitions::ItemType;
using Engine::Input::Input;
using Models::ItemRequirement;
using Requirements = std::vector<std::shared_ptr<ItemRequirement>>;

// A machine that records how it is told about its build.
class Machine : public Engine::Core::Component, public Interfaces::IBuildableObject {
public:
    // When set, deliveries wait until that area is built (as the converters wait for the
    // battery producer).
    BuildArea* prerequisite = nullptr;
    bool awoken = false;
    std::vector<bool> builds;  // OnBuild arguments, in order
    // Samples the awoken flag at the moment OnBuild arrives, to prove that the machine was shown,
    // and so created, before it was told.
    bool awokenBeforeBuild = false;

    void OnCreate() override { awoken = true; }
    bool CanTakeItems() const override { return !prerequisite || prerequisite->IsBuilded(); }
    void OnBuild(const bool buildedInGame) override {
        awokenBeforeBuild = awoken;
        builds.push_back(buildedInGame);
    }
    BuildArea* ParentBuildArea() const override { return _parent.Get(); }
    void SetParentBuildArea(BuildArea* area) override { _parent = area; }

private:
    Engine::Core::Ref<BuildArea> _parent;
};

// Every value gets a record of its own. The area holds these very pointers and changes the counts
// in place, so one list must not be given to two sites.
Requirements Needs(const std::vector<ItemRequirement>& values) {
    Requirements made;
    for (const ItemRequirement& value : values)
        made.push_back(std::make_shared<ItemRequirement>(value));
    return made;
}

class BuildAreaTest : public Testing::YardFixture {
protected:
    struct Site {
        BuildArea* area = nullptr;
        Machine* machine = nullptr;
        Engine::Core::Object* root = nullptr;
        UI::UIBuild* panel = nullptr;
    };

    void SetUp() override {
        // Input is static and outlives a test: a key or button left held by one would have the
        // next test's player walking. It is cleared on both sides for that reason.
        Input::Reset();
        YardFixture::SetUp();
        player = &MakePlayer();
        player->GetObject().AttachComponent<Controls::PlayerMovement>();
        player->OnCreate();  // takes the movement added after it
        // One unit above the ground is where flights begin, 4 units away from the area and half a
        // unit higher than their target; the bounds in the flight test depend on this.
        player->inventory->GetObject().GetTransform().SetLocalPosition({0, 1, 0});
        player->inventory->onItemRemove.AddListener(
            [this](Item& item) { taken.push_back(item.type); });
    }
    void TearDown() override { Input::Reset(); }

    // An area at x = 4 whose volume's centre sits 0.5 above it, its machine and its site.
    Site MakeSite(const Requirements& requirements, const bool disableAtFirst = false) {
        Site site;
        Engine::Core::Object& machineObject = scene.CreateObject("Machine");
        site.machine = &machineObject.AttachComponent<Machine>();
        machineObject.SetActive(false);  // machines are hidden in the scene, as in the yard
        Engine::Core::Object& root = scene.CreateObject("Site");
        site.panel = &root.AttachComponent<UI::UIBuild>();
        site.panel->uiItemRequirementPrefab = Testing::TilePrefab();
        site.root = &root;
        Engine::Core::Object& areaObject = scene.CreateObject("Area");
        areaObject.GetTransform().SetPosition({4, 0, 0});
        {
            Engine::Core::Scene::Batch batch(scene);  // fields set before OnCreate, as in a load
            auto& volume = areaObject.AttachComponent<Engine::Physics::BoxCollider>();
            volume.size = {2, 1, 2};
            volume.center = {0, 0.5f, 0};
            volume.isTrigger = true;
            site.area = &areaObject.AttachComponent<BuildArea>();
            site.area->disableAtFirst = disableAtFirst;
            site.area->itemRequirements = requirements;
            // This reference must be in place when the batch ends, since the area takes its
            // machine from it on creation; changing it later needs another OnCreate.
            site.area->_buildObject = &machineObject;
            site.area->_buildRoot = &root;
        }
        return site;
    }
    // The player stands in the area's volume every physics step from now on.
    void StandIn(BuildArea& area) {
        auto& stander =
            scene.CreateObject("Stander").AttachComponent<Testing::Stander<BuildArea>>();
        stander.area = &area;
        stander.who = &player->GetObject();
    }
    void Carry(const std::vector<ItemType>& kinds) { player->inventory->CreateItems(kinds); }
    // One physics step (0.02 s) per frame.
    void Steps(const int count) {
        for (int i = 0; i < count; ++i) {
            // BeginFrame comes first to end the previous frame's one-off input; a held button or
            // key stays held, so a walk goes on through Steps. FixedDeltaTime as the frame length
            // gives one physics step per frame, which lets the tests count in steps.
            Input::BeginFrame();
            runtime.Frame(Engine::Core::Time::FixedDeltaTime());
        }
    }
    static const std::string& TileText(const Site& site, const size_t index) {
        return site.panel->Tiles().at(index)->ShownText();
    }

    Player* player = nullptr;
    std::vector<ItemType> taken;  // kinds that left the player, in order
};

TEST_F(BuildAreaTest, ServesRequirementsInOrderOneTakeEveryCountdownAndSkipsMissingKinds) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 3, 0}, {ItemType::Water, 2, 0}}));
    // Five waters and two batteries are carried against a need of three batteries and two waters.
    // The area must take both batteries first, whatever order they are carried in, then go on to
    // water for want of a third.
    Carry({ItemType::Water, ItemType::Battery, ItemType::Water, ItemType::Water, ItemType::Battery,
           ItemType::Water, ItemType::Water});
    Steps(1);  // starts: the panel binds
    StandIn(*site.area);
    // 0.05 s countdowns in 0.02 s steps: a take on every third step.
    std::vector<int> takeSteps;
    // From 0.05 s, the steps leave 0.03, 0.01 and then -0.01, which triggers the take and a new
    // countdown. Thirty steps run well past the fourth take at step 12, so surplus water taken by
    // mistake would show.
    for (int step = 1; step <= 30; ++step) {
        const size_t before = taken.size();
        Steps(1);
        if (taken.size() != before) takeSteps.push_back(step);
    }
    EXPECT_EQ(taken, (std::vector<ItemType>{ItemType::Battery, ItemType::Battery, ItemType::Water,
                                            ItemType::Water}));
    EXPECT_EQ(takeSteps, (std::vector<int>{3, 6, 9, 12}));
    EXPECT_EQ(site.area->itemRequirements[0]->count, 1);
    EXPECT_EQ(site.area->itemRequirements[1]->count, 0);
    EXPECT_EQ(player->inventory->GetItemTypes(), std::vector<ItemType>(3, ItemType::Water));
    Steps(30);  // every flight has landed
    EXPECT_EQ(TileText(site, 0), "1");
    EXPECT_EQ(TileText(site, 1), "0");
    EXPECT_FALSE(site.area->IsBuilded());
    EXPECT_FALSE(site.machine->GetObject().ActiveSelf());
    EXPECT_TRUE(site.root->ActiveSelf());
}

TEST_F(BuildAreaTest, BuildsWhenTheLastItemLandsAndTellsTheMachineOnce) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 3, 0}, {ItemType::Water, 2, 0}}));
    Carry({ItemType::Battery, ItemType::Battery, ItemType::Battery, ItemType::Water,
           ItemType::Water});
    Steps(1);
    StandIn(*site.area);
    int step = 0;
    while (taken.size() < 5 && step < 100) {
        Steps(1);
        ++step;
    }
    ASSERT_EQ(taken.size(), 5u);
    // Five takes of three steps each end at step 15. The first battery, taken at step 3, lands
    // only around step 28, so completed is still 0 below.
    EXPECT_EQ(step, 15);
    EXPECT_EQ(site.area->itemRequirements[1]->count, 0);
    EXPECT_EQ(site.area->itemRequirements[0]->completed, 0);  // all still flying
    // Its flight lasts 0.5 s: 25 steps of 0.02 s.
    Steps(23);
    EXPECT_FALSE(site.area->IsBuilded());
    EXPECT_FALSE(site.machine->GetObject().ActiveSelf());
    EXPECT_TRUE(site.machine->builds.empty());
    // These are steps 24 to 26 after the last take, which cover the landing at 25 with one to
    // spare for rounding. The other items have landed by then, since each left earlier and flies
    // equally long.
    Steps(3);
    EXPECT_TRUE(site.area->IsBuilded());
    EXPECT_TRUE(site.area->BuildedInGame());
    EXPECT_TRUE(site.machine->GetObject().ActiveSelf());
    EXPECT_FALSE(site.root->ActiveSelf());
    EXPECT_EQ(site.machine->builds, std::vector<bool>{true});
    EXPECT_TRUE(site.machine->awokenBeforeBuild);
    EXPECT_EQ(site.machine->ParentBuildArea(), site.area);
    EXPECT_EQ(site.area->itemRequirements[0]->completed, 3);
    EXPECT_EQ(site.area->itemRequirements[1]->completed, 2);
    // Every delivered item went back to the pool.
    int idle = 0;
    // Each copy of both kinds must be hidden: the delivered items were returned and the player
    // carries nothing at this point, so the count is twice the pool size.
    for (const char* tag : {"Battery", "Water"}) {
        for (Engine::Core::Object* copy : pooler->QueueOf(tag))
            idle += copy->ActiveSelf() ? 0 : 1;
    }
    EXPECT_EQ(idle, 2 * kPoolSize);
    // A built area ignores the player.
    Carry({ItemType::Battery});
    Steps(10);
    EXPECT_EQ(player->inventory->Count(), 1);
    EXPECT_EQ(site.machine->builds.size(), 1u);
}

TEST_F(BuildAreaTest, AnItemFliesToTheVolumesCentreAndLandsUnrotated) {
    // One item against a need of two keeps the area from being built, so the landing and its
    // completed count can be looked at alone.
    const Site site = MakeSite(Needs({{ItemType::Battery, 2, 0}}));
    Carry({ItemType::Battery});
    // The pointer stays usable after the item leaves the player: a landed item is hidden and kept
    // by the pool, not destroyed.
    Item* top = player->inventory->Items()[0].Get();
    top->GetTransform().SetEulerAngles({0, 90, 0});
    Steps(1);
    StandIn(*site.area);
    Steps(3);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(top->GetTransform().Parent(), nullptr);
    Steps(12);  // about half-way: above the straight line, on its jump
    const Engine::Math::Vector3 midway = top->GetTransform().Position();
    EXPECT_GT(midway.x, 0.5f);
    EXPECT_LT(midway.x, 3.5f);
    // The straight path falls from a height of 1 to 0.5, so anything above 1 half-way can only
    // come from the jump.
    EXPECT_GT(midway.y, 1.0f);
    Steps(11);  // just before landing
    const Engine::Math::Vector3 landing = top->GetTransform().Position();
    EXPECT_NEAR(landing.x, 4.0f, 0.2f);
    EXPECT_NEAR(landing.y, 0.5f, 0.2f);
    EXPECT_NEAR(top->GetTransform().EulerAngles().y, 0.0f, 10.0f);
    Steps(2);
    EXPECT_FALSE(top->GetObject().ActiveSelf());  // landed: back in the pool
    EXPECT_EQ(site.area->itemRequirements[0]->completed, 1);
}

TEST_F(BuildAreaTest, DeliveriesWaitForTheMachinesPrerequisite) {
    const Site first = MakeSite(Needs({{ItemType::Battery, 1, 0}}));
    const Site second = MakeSite(Needs({{ItemType::Water, 2, 0}}));
    second.machine->prerequisite = first.area;
    Carry({ItemType::Water, ItemType::Water, ItemType::Water});
    StandIn(*second.area);
    Steps(40);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(second.area->itemRequirements[0]->count, 2);
    EXPECT_FLOAT_EQ(second.area->Time(), 0.05f);  // refused: the countdown waits too
    // Setting the flag on the first area opens the second at once; its untouched 0.05 s then needs
    // the usual three steps.
    first.area->SetIsBuilded(true);
    Steps(3);
    EXPECT_EQ(taken, std::vector<ItemType>{ItemType::Water});
}

TEST_F(BuildAreaTest, AWalkingPlayerGivesNothingAndTheCountdownWaits) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 2, 0}}));
    Carry({ItemType::Battery, ItemType::Battery});
    Steps(1);
    StandIn(*site.area);
    Steps(1);  // one step of countdown spent while standing
    const float countdown = site.area->Time();
    Input::BeginFrame();
    // Pressing starts the walk, and the moves in the loop below keep the pointer away from the
    // point of the press so that the player goes on walking.
    Input::MouseButton(0, true, {100, 100});
    runtime.Frame(Engine::Core::Time::FixedDeltaTime());
    ASSERT_TRUE(player->movement->IsMoving());
    for (int i = 0; i < 30; ++i) {
        Input::BeginFrame();
        Input::MouseMove({100.0f + static_cast<float>(i), 140});
        runtime.Frame(Engine::Core::Time::FixedDeltaTime());
    }
    EXPECT_TRUE(taken.empty());
    // The press is read after the physics step of its frame, which still counted down.
    EXPECT_LE(site.area->Time(), countdown);
    // The standing step and the frame of the press have brought the countdown from 0.05 to 0.01.
    // It must be kept, not restarted, while walking.
    const float held = site.area->Time();
    Steps(1);
    EXPECT_FLOAT_EQ(site.area->Time(), held);
    Input::BeginFrame();
    Input::MouseButton(0, false, {130, 140});
    runtime.Frame(Engine::Core::Time::FixedDeltaTime());
    ASSERT_FALSE(player->movement->IsMoving());
    // With 0.01 left, the first of these steps takes an item and sets a new 0.05; the other two
    // bring it back to 0.01, hence exactly one take.
    Steps(3);
    EXPECT_EQ(taken.size(), 1u);
}

// A held key or a pushed stick is a held finger: the site takes nothing while it steers, and
// hands over once it is let go.
struct SteeringSource {
    const char* name;
    void (*hold)(bool held);
};

// GoogleTest finds this overload through the type's namespace and prints the name; without it a
// failure would show the parameter's raw bytes.
void PrintTo(const SteeringSource& source, std::ostream* out) {
    *out << source.name;
}

class BuildAreaSteeringTest : public BuildAreaTest,
                              public ::testing::WithParamInterface<SteeringSource> {};

TEST_P(BuildAreaSteeringTest, TheSiteWaitsForTheRelease) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 2, 0}}));
    Carry({ItemType::Battery, ItemType::Battery});
    Steps(1);
    StandIn(*site.area);
    Steps(1);
    Input::BeginFrame();
    GetParam().hold(true);
    runtime.Frame(Engine::Core::Time::FixedDeltaTime());
    ASSERT_TRUE(player->movement->IsMoving());
    // No further input event is sent: the hold outlasts BeginFrame, so one press steers for all 30
    // steps.
    Steps(30);
    EXPECT_TRUE(taken.empty());
    Input::BeginFrame();
    GetParam().hold(false);
    runtime.Frame(Engine::Core::Time::FixedDeltaTime());
    ASSERT_FALSE(player->movement->IsMoving());
    Steps(3);
    EXPECT_EQ(taken.size(), 1u);
}

// The names also become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    KeysAndStick, BuildAreaSteeringTest,
    ::testing::Values(
        SteeringSource{"RightArrow",
                       [](const bool held) { Input::KeyEvent(Engine::Input::Key::Right, held); }},
        SteeringSource{"W", [](const bool held) { Input::KeyEvent(Engine::Input::Key::W, held); }},
        SteeringSource{"Stick",
                       [](const bool held) {
                           Input::StickEvent({held ? -0.9f : 0.0f, 0.0f});
                       }}),
    [](const ::testing::TestParamInfo<SteeringSource>& info) { return info.param.name; });

TEST_F(BuildAreaTest, OnlyThePlayersTagCounts) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 1, 0}}));
    Carry({ItemType::Battery});
    player->GetObject().SetTag("Untagged");
    StandIn(*site.area);
    Steps(20);
    EXPECT_TRUE(taken.empty());
}

TEST_F(BuildAreaTest, WritingIsBuildedBuildsWithoutPlayAndFalseOnlyClearsTheFlag) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 2, 0}}));
    Carry({ItemType::Battery, ItemType::Battery});
    Steps(1);
    // OnBuild gets false because the flag was written from code, with no delivery behind it.
    site.area->SetIsBuilded(true);
    EXPECT_TRUE(site.machine->GetObject().ActiveSelf());
    EXPECT_FALSE(site.root->ActiveSelf());
    EXPECT_FALSE(site.panel->GetObject().ActiveSelf());
    EXPECT_EQ(site.machine->builds, std::vector<bool>{false});
    EXPECT_TRUE(site.machine->awokenBeforeBuild);
    EXPECT_FALSE(site.area->BuildedInGame());
    site.area->SetIsBuilded(true);
    EXPECT_EQ(site.machine->builds.size(), 1u);
    StandIn(*site.area);
    Steps(20);
    EXPECT_TRUE(taken.empty());  // no item moves for a build without play

    site.area->SetIsBuilded(false);
    EXPECT_FALSE(site.area->IsBuilded());
    EXPECT_TRUE(site.machine->GetObject().ActiveSelf());
    EXPECT_FALSE(site.root->ActiveSelf());
    EXPECT_EQ(site.machine->builds.size(), 1u);
}

TEST_F(BuildAreaTest, AnAreaHiddenAtFirstWaitsToBeShown) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 1, 0}}), true);
    Steps(1);
    EXPECT_FALSE(site.area->GetObject().ActiveSelf());
    EXPECT_FALSE(site.machine->GetObject().ActiveSelf());
    EXPECT_TRUE(site.panel->Tiles().empty());  // binds at its start, once shown
    // The tiles appear only a step after showing, as the binding belongs to the area's start and
    // that waits until the object is active.
    site.area->GetObject().SetActive(true);
    Steps(1);
    EXPECT_EQ(site.panel->Tiles().size(), 1u);
}

TEST_F(BuildAreaTest, AnAreaWithoutMachineStillBuilds) {
    // This object carries no component that implements IBuildableObject, so BuildableObject is
    // null and the area has only the object itself to show.
    Engine::Core::Object& shown = scene.CreateObject("Bare machine");
    shown.SetActive(false);
    Site site = MakeSite(Needs({{ItemType::Battery, 1, 0}}));
    site.area->_buildObject = &shown;
    site.area->OnCreate();  // takes the machine again
    Carry({ItemType::Battery});
    StandIn(*site.area);
    // Three steps to the take and 25 in the air make 28; 40 leaves a margin.
    Steps(40);
    EXPECT_TRUE(site.area->IsBuilded());
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FALSE(site.root->ActiveSelf());
    EXPECT_EQ(site.area->BuildableObject(), nullptr);
}

TEST_F(BuildAreaTest, TilesCountDownAsItemsLandAndPulseAtEachLanding) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 3, 0}, {ItemType::Water, 1, 0}}));
    Steps(1);
    ASSERT_EQ(site.panel->Tiles().size(), 2u);
    UI::UIItem& tile = *site.panel->Tiles()[0];
    auto& animator = tile.GetObject().AttachComponent<Engine::Animation::Animator>();
    tile.OnCreate();  // takes the animator added after it
    const auto scale = Engine::Animation::Animator::StringToHash("Scale");
    Steps(1);
    EXPECT_EQ(TileText(site, 0), "3");
    EXPECT_EQ(TileText(site, 1), "1");
    // Binding must not pulse. ConsumeTrigger clears the trigger it reads, so each landing in the
    // loop below is counted once.
    EXPECT_FALSE(animator.ConsumeTrigger(scale));

    Carry({ItemType::Battery, ItemType::Battery, ItemType::Battery});
    StandIn(*site.area);
    std::vector<std::string> shown;
    int pulses = 0;
    // Takes at steps 3, 6 and 9 land around steps 28, 31 and 34. They are far enough apart for
    // every value and every pulse to be caught by a check after each step.
    for (int i = 0; i < 80; ++i) {
        Steps(1);
        if (animator.ConsumeTrigger(scale)) ++pulses;
        if (shown.empty() || shown.back() != TileText(site, 0)) shown.push_back(TileText(site, 0));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_EQ(pulses, 3);
    EXPECT_EQ(TileText(site, 1), "1");
    EXPECT_FALSE(site.area->IsBuilded());  // the water is still missing
}

// The area, its tile and what a save writes of the area's list are one record: a delivery
// changes it once, through the area, and all three show the change.
TEST_F(BuildAreaTest, TheAreaItsTileAndTheSavedRecordFollowOneRequirement) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 3, 0}}));
    Steps(1);
    ASSERT_EQ(site.panel->Tiles().size(), 1u);
    const UI::UIItem& tile = *site.panel->Tiles()[0];
    // A reference into the area's list, valid only as long as the list is not replaced. The
    // comparison with the tile is of pointers, so it shows one shared record and not two equal
    // ones.
    const std::shared_ptr<ItemRequirement>& owned = site.area->itemRequirements[0];
    EXPECT_EQ(tile.ItemRequirement(), owned);
    Carry({ItemType::Battery});
    StandIn(*site.area);
    Steps(40);  // taken, then landed 0.5 s later
    EXPECT_EQ(owned->count, 2);
    EXPECT_EQ(owned->completed, 1);
    EXPECT_EQ(tile.ItemRequirement(), owned);
    EXPECT_EQ(TileText(site, 0), "2");
    EXPECT_EQ(Engine::Data::RecordJson::Write(*site.area->itemRequirements[0], 0),
              R"({"type":0,"count":2,"completed":1})");
}

// A saved requirement of 3 items of which 1 had landed comes back as count 2, completed 1.
TEST_F(BuildAreaTest, ARestoredPanelShowsWhatIsStillToLand) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 3, 0}}));
    const Requirements restored = Needs({{ItemType::Battery, 2, 1}});
    // Writing the field directly works only because nothing has been bound yet. After the start a
    // new list has to go through SetItemRequirements to reach the tiles.
    site.area->itemRequirements = restored;  // the set-up, before the areas start
    Steps(2);
    ASSERT_EQ(site.panel->Tiles().size(), 1u);
    EXPECT_EQ(TileText(site, 0), "2");
    site.panel->SetShowLimit(true);
    // The limit is what has landed plus what is still to come: 1 + 2 = 3, with 1 landed.
    EXPECT_EQ(TileText(site, 0), "1/3");
    site.panel->SetShowLimit(false);

    Carry({ItemType::Battery, ItemType::Battery});
    StandIn(*site.area);
    Steps(60);
    EXPECT_EQ(TileText(site, 0), "0");
    EXPECT_TRUE(site.area->IsBuilded());
    EXPECT_EQ(site.machine->builds, std::vector<bool>{true});
}

TEST_F(BuildAreaTest, AListReplacedAfterStartIsBoundAgain) {
    const Site site = MakeSite(Needs({{ItemType::Battery, 3, 0}, {ItemType::Water, 1, 0}}));
    Steps(2);
    ASSERT_EQ(site.panel->Tiles().size(), 2u);
    const Requirements restored = Needs({{ItemType::Water, 2, 0}});
    site.area->SetItemRequirements(restored);
    Steps(1);
    ASSERT_EQ(site.panel->Tiles().size(), 1u);
    // This is the same pointer as in the new list, so later deliveries will show; an equal copy
    // would fail here.
    EXPECT_EQ(site.panel->Tiles()[0]->ItemRequirement(), restored[0]);
    EXPECT_EQ(TileText(site, 0), "2");
    std::vector<UI::UIItem*> tiles;
    site.root->FindComponentsInSubtree(tiles);
    EXPECT_EQ(tiles.size(), 1u);  // the old tiles are hidden
}

// A site hidden at load has its tiles made by the load's preparation; showing it later binds
// them and copies nothing, and the tiles read as a fresh panel's.
TEST_F(BuildAreaTest, AHiddenSiteGetsItsTilesAtLoadAndShowingItCopiesNothing) {
    Engine::Core::Object& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    Site site;
    {
        // The outer batch must span the re-parenting. The batch inside MakeSite ends earlier, and
        // without this one the area would be created while still visible instead of under the
        // hidden object.
        Engine::Core::Scene::Batch batch(scene);
        site = MakeSite(Needs({{ItemType::Battery, 3, 0}, {ItemType::Water, 1, 0}}));
        site.area->GetTransform().SetParent(&hidden.GetTransform(), true);
        site.root->GetTransform().SetParent(&hidden.GetTransform(), true);
    }
    scene.Prepare();
    // Prepare makes the tiles, so the count is taken after it; an equal count at the end proves
    // that showing the site made no copies.
    const size_t objectsAtLoad = scene.Objects().size();
    Steps(2);
    hidden.SetActive(true);
    Steps(2);
    EXPECT_EQ(scene.Objects().size(), objectsAtLoad);
    ASSERT_EQ(site.panel->Tiles().size(), 2u);
    EXPECT_EQ(TileText(site, 0), "3");
    EXPECT_EQ(TileText(site, 1), "1");
    EXPECT_LT(site.panel->Tiles()[0]->GetTransform().SiblingIndex(),
              site.panel->Tiles()[1]->GetTransform().SiblingIndex());
}

// A save taken while the last item flew: every count 0, the area not built.
TEST_F(BuildAreaTest, ARestoredBuildWithNothingLeftToTakeCompletesAsRestored) {
    const Site atStart = MakeSite(Needs({{ItemType::Battery, 2, 0}}));
    atStart.area->itemRequirements = Needs({{ItemType::Battery, 0, 1}});
    // The first site gets its restored list before the start, this one only afterwards. Its
    // ordinary list also shows that a start alone does not build an area with items still to take.
    const Site afterStart = MakeSite(Needs({{ItemType::Battery, 2, 0}}));
    Steps(1);
    EXPECT_TRUE(atStart.area->IsBuilded());
    EXPECT_EQ(atStart.machine->builds, std::vector<bool>{false});
    EXPECT_TRUE(atStart.machine->GetObject().ActiveSelf());
    EXPECT_FALSE(afterStart.area->IsBuilded());
    afterStart.area->SetItemRequirements(Needs({{ItemType::Battery, 0, 1}}));
    // No step runs in between: SetItemRequirements completes the build itself.
    EXPECT_TRUE(afterStart.area->IsBuilded());
    EXPECT_EQ(afterStart.machine->builds, std::vector<bool>{false});
}

TEST_F(BuildAreaTest, LoadsFromSceneDataByItsFieldNames) {
    Place(R"([
        {"name": "Machine", "active": false},
        {"name": "Site", "components": [{"type": "Brightyard::Gameplay::UI::UIBuild",
            "fields": {"_requirementsParent": "Site"}}]},
        {"name": "Area", "transform": {"position": [2, 0, 0]}, "components": [
            {"type": "Engine::Physics::BoxCollider", "fields": {"isTrigger": true}},
            {"type": "Brightyard::Gameplay::BuildArea", "fields": {
                "disableAtFirst": true,
                "itemRequirements": [{"type": "Battery", "count": 3, "completed": 0},
                                     {"type": "Water", "count": 1, "completed": 0}],
                "_buildObject": "Machine", "_buildRoot": "Site"}}]}])");
    // Find skips hidden objects, and both the area and the machine are hidden.
    const auto named = [this](const std::string& name) -> Engine::Core::Object* {
        for (const auto& object : scene.Objects())
            if (object->Name() == name) return object.get();
        return nullptr;
    };
    Engine::Core::Object* areaObject = named("Area");
    ASSERT_NE(areaObject, nullptr);
    const BuildArea* area = areaObject->FindComponent<BuildArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->disableAtFirst);
    EXPECT_FALSE(area->GetObject().ActiveSelf());  // hidden by its creation step
    ASSERT_EQ(area->itemRequirements.size(), 2u);
    EXPECT_EQ(area->itemRequirements[1]->type, ItemType::Water);
    EXPECT_EQ(area->itemRequirements[0]->count, 3);
    // The reference names an inactive object, so loading must resolve names among hidden objects
    // too.
    EXPECT_EQ(area->_buildObject.Get(), named("Machine"));
    // The data gives the area no panel field; the panel is found through _buildRoot.
    EXPECT_EQ(area->Panel(), scene.Find("Site")->FindComponent<UI::UIBuild>());
    EXPECT_FLOAT_EQ(area->Time(), 0.05f);
}

// The same hand-over through the physics service's trigger callbacks.
TEST_F(BuildAreaTest, BuildsThroughRealTriggers) {
    // With the real physics service no Stander is needed; the callbacks come from the overlap of
    // the colliders.
    runtime.AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
    const Site site = MakeSite(Needs({{ItemType::Battery, 2, 0}}));
    player->GetObject().AttachComponent<Engine::Physics::CapsuleCollider>();
    // A kinematic body is placed by its transform alone, so neither gravity nor contacts move the
    // player during the test.
    player->GetObject().AttachComponent<Engine::Physics::Rigidbody>().isKinematic = true;
    Carry({ItemType::Battery, ItemType::Battery});
    Steps(10);  // the player stands 4 units away: outside
    EXPECT_TRUE(taken.empty());
    // The volume covers x from 3 to 5 and z from -1 to 1, so this point is inside while the origin
    // was outside.
    player->GetTransform().SetPosition({4, 0, 0.5f});
    // Two takes and a flight need about 31 steps; 60 leave time for the overlap to be noticed.
    Steps(60);
    EXPECT_EQ(taken.size(), 2u);
    EXPECT_TRUE(site.area->IsBuilded());
    EXPECT_EQ(site.machine->builds, std::vector<bool>{true});
}

}  // namespace
}  // namespace Brightyard::Gameplay
