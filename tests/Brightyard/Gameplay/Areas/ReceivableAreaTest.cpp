/*
 * Checks the hand-over from a player's inventory into a machine's input stack, which takes a
 * single kind of item and needs the player to stand still. A stander reports the player as inside,
 * while real mouse input decides whether the player is walking. Set-up runs one step before the
 * stander gets its area, so each test begins with a full countdown.
 */
#include "Brightyard/Gameplay/Areas/ReceivableArea.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../YardFixture.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Player.h"
#include "Engine/Input/Input.h"

namespace Brightyard::Gameplay::Areas {
namespace {

using Definitions::ItemType;
using Engine::Input::Input;
using StanderOf = Testing::Stander<ReceivableArea>;

class ReceivableAreaTest : public Testing::YardFixture {
protected:
    void SetUp() override {
        Input::Reset();
        YardFixture::SetUp();
        player = &MakePlayer();
        player->GetObject().AttachComponent<Controls::PlayerMovement>();
        Engine::Core::Object& machine = scene.CreateObject("Input", nullptr);
        stack = &machine.AttachComponent<StackArea>();
        stack->SetLimit(10);
        machine.AttachComponent<ReceivableArea>().itemType = ItemType::Water;
        area = machine.FindComponent<ReceivableArea>();
        stander = &scene.CreateObject("Stander").AttachComponent<StanderOf>();
        stander->who = &player->GetObject();
        player->OnCreate();  // takes the movement added after it
        // Listed from bottom to top, so the waters are at 1 and 3 and a battery lies between them.
        constexpr std::array carried{ItemType::Battery, ItemType::Water, ItemType::Battery,
                                     ItemType::Water};
        player->inventory->CreateItems(carried);
        Steps(1);
        stander->area = area;
    }
    // Static input state would otherwise carry a held button into the next test.
    void TearDown() override { Input::Reset(); }
    void Steps(const int count) {
        for (int i = 0; i < count; ++i) {
            Input::BeginFrame();
            runtime.Frame(Engine::Core::Time::FixedDeltaTime());
        }
    }

    Player* player = nullptr;
    StackArea* stack = nullptr;
    ReceivableArea* area = nullptr;
    StanderOf* stander = nullptr;
};

TEST_F(ReceivableAreaTest, AStandingPlayerGivesTheUpperWaterFirstAndKeepsTheBatteries) {
    // Copied before the hand-over, so the items can still be identified by their old places.
    const auto carried = player->inventory->Items();
    Steps(3);
    ASSERT_EQ(stack->Count(), 1);
    EXPECT_EQ(stack->Items()[0], carried[3].Get());
    Steps(3);
    ASSERT_EQ(stack->Count(), 2);
    EXPECT_EQ(stack->Items()[1], carried[1].Get());
    // Time for ten more hand-overs, but with no water left the batteries must stay.
    Steps(30);
    EXPECT_EQ(stack->Count(), 2);
    EXPECT_EQ(player->inventory->GetItemTypes(),
              (std::vector<ItemType>{ItemType::Battery, ItemType::Battery}));
}

TEST_F(ReceivableAreaTest, AWalkingPlayerGivesNothing) {
    Input::BeginFrame();
    Input::MouseButton(0, true, {100, 100});
    runtime.Frame(Engine::Core::Time::FixedDeltaTime());
    ASSERT_TRUE(player->movement->IsMoving());
    // That step took the countdown from 0.05 s to 0.03 s, so the test compares with this value and
    // not with the full wait.
    const float countdown = area->Time();  // the press is read after this frame's step
    for (int i = 0; i < 30; ++i) {
        Input::BeginFrame();
        Input::MouseMove({100.0f + static_cast<float>(i), 140});
        runtime.Frame(Engine::Core::Time::FixedDeltaTime());
    }
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_FLOAT_EQ(area->Time(), countdown);

    Input::BeginFrame();
    Input::MouseButton(0, false, {130, 140});
    runtime.Frame(Engine::Core::Time::FixedDeltaTime());
    ASSERT_FALSE(player->movement->IsMoving());
    // With 0.03 s left the second step hands over one water, and the third is too early for
    // another.
    Steps(3);  // stopped: the hand-over goes on
    EXPECT_EQ(stack->Count(), 1);
}

TEST_F(ReceivableAreaTest, AFullReceiverTakesNothing) {
    // An empty stack with a limit of 0 counts as full, because its count equals its limit.
    stack->SetLimit(0);
    Steps(30);
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(player->inventory->Count(), 4);
}

TEST_F(ReceivableAreaTest, APlayerWithoutTheKindGivesNothing) {
    // The player carries batteries and water, so no item matches. The kind can be changed after
    // the start step.
    area->itemType = ItemType::Paint;
    Steps(30);
    EXPECT_EQ(stack->Count(), 0);
}

TEST_F(ReceivableAreaTest, PlacedFromSceneDataBesideItsStack) {
    Place(R"([{"name": "PaintInput", "components": [
                {"type": "Brightyard::Gameplay::Areas::StackArea"},
                {"type": "Brightyard::Gameplay::Areas::ReceivableArea",
                 "fields": {"itemType": "Paint"}}]}])");
    auto* placed = scene.Find("PaintInput")->FindComponent<ReceivableArea>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->itemType, ItemType::Paint);
    // A loaded area starts with a full countdown, so the first item also has to wait.
    EXPECT_FLOAT_EQ(placed->Time(), 0.05f);
}

}  // namespace
}  // namespace Brightyard::Gameplay::Areas
