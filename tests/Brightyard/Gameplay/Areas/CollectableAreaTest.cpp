/*
 * Drives the hand-over of items from a stack to a player standing in its area, counted in physics
 * steps. Most tests use a stander whose `area` pointer says whether someone is inside, so they
 * need no physics service, while the last two add one and use a real trigger volume. Items
 * entering the inventory are logged with the stander's step number, which lets timing and order be
 * checked together. Tests run one step before standing the player inside, because the start steps
 * set up state such as the inventory limit.
 */
#include "Brightyard/Gameplay/Areas/CollectableArea.h"

#include <gtest/gtest.h>

#include <vector>

#include "../YardFixture.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/UI/UIValue.h"
#include "Brightyard/Manager/UIManager.h"
#include "Engine/Input/Input.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Navigation/NavigationFloor.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"

namespace Brightyard::Gameplay::Areas {
namespace {

using Definitions::ItemType;
using StanderOf = Testing::Stander<CollectableArea>;

// Fills a stack in its start step, before the areas' start steps, as the level set-up does.
class EarlyFiller : public Engine::Core::Component {
public:
    static constexpr int HookOrder = -100;
    // Must be set before the first step runs, since the start step uses it without a check.
    StackArea* stack = nullptr;
    void OnStart() override { stack->CreateItem(ItemType::Battery); }
};

class CollectableAreaTest : public Testing::YardFixture {
protected:
    void SetUp() override {
        YardFixture::SetUp();
        player = &MakePlayer();
        stack = &MakeStack("Pile", 20, {3, 0, 0});
        area = &stack->GetObject().AttachComponent<CollectableArea>();
        stander = &scene.CreateObject("Stander").AttachComponent<StanderOf>();
        // Fires for items put in by Fill as well as for those the area hands over, so tests that
        // fill the inventory clear the log before they measure.
        player->inventory->onItemAdd.AddListener([this](Item& item) {
            arrivals.push_back({stander->steps, &item});
        });
    }
    // Creates the items straight in the stack, past the area and its countdown.
    void Fill(StackArea& target, const int count, const ItemType type = ItemType::Battery) {
        for (int i = 0; i < count; ++i)
            target.CreateItem(type);
    }
    // A null area stands for a player who is outside.
    void Stand(const bool inside) { stander->area = inside ? area : nullptr; }
    // Runs frames of exactly one physics step each.
    void Steps(const int count) {
        // With one physics step per frame, a step count converts directly to time: 20 steps are
        // 0.4 s.
        for (int i = 0; i < count; ++i)
            runtime.Frame(Engine::Core::Time::FixedDeltaTime());
    }

    struct Arrival {
        int step;
        Item* item;
    };
    Player* player = nullptr;
    StackArea* stack = nullptr;
    CollectableArea* area = nullptr;
    StanderOf* stander = nullptr;
    std::vector<Arrival> arrivals;
};

// Seven items under a limit of ten leave room for three, so of the five waters those at 4, 3 and 2
// move and those at 0 and 1 stay.
TEST_F(CollectableAreaTest, FillsThePlayerToItsLimitTopItemFirstEveryThreeSteps) {
    Fill(*player->inventory, 7);
    Fill(*stack, 5, ItemType::Water);
    // A copy, because the stack's own list shrinks during the hand-over and the indices are needed
    // afterwards.
    const auto items = stack->Items();
    stander->who = &player->GetObject();
    Steps(1);  // the player's start step sets its limit
    arrivals.clear();
    ASSERT_EQ(player->inventory->Limit(), 10);

    Stand(true);
    const int first = stander->steps;
    // Thirty steps are time for ten hand-overs, so it is the limit that stops them at three.
    Steps(30);
    ASSERT_EQ(arrivals.size(), 3u);
    // 0.05 s is three steps of 0.02 s: the countdown reaches 0 on the third.
    for (size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].step - first, 3 * static_cast<int>(i + 1));
        EXPECT_EQ(arrivals[i].item, items[4 - i].Get());
    }
    EXPECT_EQ(player->inventory->Count(), 10);
    EXPECT_EQ(stack->Count(), 2);
    EXPECT_EQ(stack->Items()[0], items[0].Get());
    EXPECT_EQ(stack->Items()[1], items[1].Get());
}

// The countdown still reads its full 0.05 s after 0.4 s inside, so it is held while there is no
// room instead of running and being wasted.
TEST_F(CollectableAreaTest, AFullPlayerGetsNothingAndTheCountdownWaits) {
    Fill(*player->inventory, 10);
    Fill(*stack, 5);
    stander->who = &player->GetObject();
    Steps(1);
    Stand(true);
    Steps(20);
    EXPECT_EQ(stack->Count(), 5);
    EXPECT_FLOAT_EQ(area->Time(), 0.05f);
}

TEST_F(CollectableAreaTest, OnlyThePlayerTagCounts) {
    Fill(*stack, 2);
    Engine::Core::Object& stranger = scene.CreateObject("Stranger");
    // The stranger has a Player component and shares an inventory with room in it, so neither of
    // those can be the reason nothing moves.
    stranger.AttachComponent<Player>().inventory = player->inventory;
    stander->who = &stranger;
    Steps(1);
    Stand(true);
    Steps(20);
    EXPECT_EQ(stack->Count(), 2);
}

// Two steps use up 0.04 s of the 0.05 s, and the next visit needs a single step to finish. A
// countdown reset on leaving would need three.
TEST_F(CollectableAreaTest, TheCountdownIsKeptBetweenVisits) {
    Fill(*stack, 3);
    stander->who = &player->GetObject();
    Steps(1);
    Stand(true);
    Steps(2);  // 0.01 s left
    Stand(false);
    // One second away is far longer than the 0.01 s left. The stack must not hand anything over
    // while nobody stands there.
    Steps(50);
    arrivals.clear();
    Stand(true);
    const int back = stander->steps;
    Steps(1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].step, back + 1);
}

TEST_F(CollectableAreaTest, HidesInTheStepAfterItsLastItemLeaves) {
    area->disableAfterItemsOut = true;
    Fill(*stack, 1);
    stander->who = &player->GetObject();
    Steps(1);
    Stand(true);
    // The single item leaves on the third step, when the countdown runs out.
    Steps(3);
    EXPECT_EQ(player->inventory->Count(), 1);
    EXPECT_TRUE(stack->GetObject().ActiveSelf());  // emptied this step, hidden at the next
    Steps(1);
    EXPECT_FALSE(stack->GetObject().ActiveSelf());
}

TEST_F(CollectableAreaTest, HidesAtStartOnlyWhenStillEmptyAfterTheLevelSetUp) {
    StackArea& empty = MakeStack("Empty");
    StackArea& filled = MakeStack("Filled");
    {
        // The flags and the filler's stack are set inside the batch, before Steps(1) runs any
        // start step.
        Engine::Core::Scene::Batch batch(scene);
        empty.GetObject().AttachComponent<CollectableArea>().disableAfterItemsOut = true;
        filled.GetObject().AttachComponent<CollectableArea>().disableAfterItemsOut = true;
        // Attached after the area, so the stack is filled in time because of HookOrder and not
        // because of the order of attachment.
        filled.GetObject().AttachComponent<EarlyFiller>().stack = &filled;
    }
    Steps(1);
    EXPECT_FALSE(empty.GetObject().ActiveSelf());
    EXPECT_TRUE(filled.GetObject().ActiveSelf());
    EXPECT_EQ(filled.Count(), 1);
}

// The same hand-over through the physics service's trigger callbacks, hiding at the end.
TEST_F(CollectableAreaTest, CollectsThroughRealTriggers) {
    runtime.AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
    area->disableAfterItemsOut = true;
    Fill(*stack, 4);
    auto& volume = stack->GetObject().AttachComponent<Engine::Physics::BoxCollider>();
    // Centred on the stack at x = 3, the volume spans x from 1.5 to 4.5.
    volume.size = {3, 2, 3};
    volume.isTrigger = true;
    player->GetObject().AttachComponent<Engine::Physics::CapsuleCollider>();
    // Kinematic, so the player stays where the test puts it and is not moved by forces.
    player->GetObject().AttachComponent<Engine::Physics::Rigidbody>().isKinematic = true;

    Steps(10);  // the player stands 3 units away: outside
    EXPECT_EQ(stack->Count(), 4);
    player->GetTransform().SetPosition({3, 0, 0.5f});
    // Four items need 12 steps, which leaves plenty of time for the area to hide as well.
    Steps(40);
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(player->inventory->GetItemTypes(), std::vector<ItemType>(4, ItemType::Battery));
    EXPECT_FALSE(stack->GetObject().ActiveSelf());  // hidden from inside the trigger callback
    Steps(5);
    EXPECT_FALSE(stack->GetObject().ActiveSelf());
}

// The whole road: a drag walks the player through the navigation mesh into the starting
// stack's volume, it stands still, and the batteries, the counter and the hidden area agree.
TEST_F(CollectableAreaTest, ADragWalksThePlayerInAndItCollectsTheWholeStack) {
    using Engine::Input::Input;
    // The input state is static and outlives a test, so it is cleared here and again after the
    // drag.
    Input::Reset();
    runtime.AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
    auto& navigation = runtime.AddService(std::make_unique<Engine::Navigation::NavigationWorld>());
    Engine::Core::Object& floor = scene.CreateObject("Floor");
    // A floor 1 unit thick centred at -0.5 has its upper face at y = 0, the height the player
    // walks on.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AttachComponent<Engine::Navigation::NavigationFloor>().size = {20, 1, 20};
    // The mesh is built from what the scene holds now, so the floor has to be in place first.
    ASSERT_TRUE(navigation.Build(scene));

    Engine::Core::Object& hud = scene.CreateObject("HUD");
    auto& batteries = scene.CreateObject("Batteries").AttachComponent<UI::UIValue>();
    {
        Engine::Core::Scene::Batch batch(scene);
        hud.AttachComponent<Manager::UIManager>().batteryUi = &batteries;
    }
    area->disableAfterItemsOut = true;
    Fill(*stack, 5);
    auto& volume = stack->GetObject().AttachComponent<Engine::Physics::BoxCollider>();
    volume.size = {2, 2, 2};
    volume.isTrigger = true;
    Engine::Core::Object& body = player->GetObject();
    body.AttachComponent<Engine::Physics::CapsuleCollider>();
    body.AttachComponent<Engine::Physics::Rigidbody>().isKinematic = true;
    body.AttachComponent<Engine::Navigation::NavigationAgent>().speed = 3.5f;
    auto& movement = body.AttachComponent<Controls::PlayerMovement>();
    Steps(1);

    // Opens a new input frame; the mouse events of a frame are fed after this call and before the
    // step that reads them.
    Input::BeginFrame();
    Input::MouseButton(0, true, {100, 100});
    Steps(1);
    Input::BeginFrame();
    Input::MouseMove({200, 100});
    int walked = 0;
    // At 3.5 units per second the 3 units take about 43 steps. The cap of 200 ends the loop if the
    // player never gets there.
    while (player->GetTransform().Position().x < 3.0f && walked++ < 200) {
        Steps(1);
        Input::BeginFrame();
    }
    Input::MouseButton(0, false, {200, 100});
    Steps(1);
    ASSERT_FALSE(movement.IsMoving());
    // Five items need 15 steps, so 60 cover the braking and the whole hand-over.
    for (int i = 0; i < 60; ++i) {
        Input::BeginFrame();
        Steps(1);
    }
    Input::Reset();

    // It brakes to a stop inside the volume (x from 2 to 4).
    EXPECT_GT(player->GetTransform().Position().x, 2.0f);
    EXPECT_LT(player->GetTransform().Position().x, 4.0f);
    EXPECT_EQ(player->inventory->GetItemTypes(), std::vector<ItemType>(5, ItemType::Battery));
    EXPECT_EQ(batteries.Value(), player->inventory->Count());
    EXPECT_FALSE(stack->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace Brightyard::Gameplay::Areas
