/*
 * Checks that a player keeps the on-screen item counters and the animator's carry flag in step
 * with the stack being carried, and what is set up at creation as opposed to the first frame.
 * SetUp() builds a HUD with three counters, and MakeFullPlayer() builds the player with its stack,
 * ring and animator. The tests then change the stack directly and read the counters and the flag
 * back.
 */
#include "Brightyard/Gameplay/Player.h"

#include <gtest/gtest.h>

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Brightyard/Gameplay/UI/UIValue.h"
#include "Brightyard/Manager/UIManager.h"
#include "Engine/Animation/Animator.h"
#include "YardFixture.h"

namespace Brightyard::Gameplay {
namespace {

using Definitions::ItemType;

class PlayerTest : public Testing::YardFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, before anything is added to its scene.
        YardFixture::SetUp();
        Engine::Core::Object& hud = scene.CreateObject("HUD");
        // The batch spans the rest of the function, so the counters are assigned to the UI manager
        // before it closes.
        Engine::Core::Scene::Batch batch(scene);
        battery =
            &scene.CreateObject("Battery", &hud.GetTransform()).AttachComponent<UI::UIValue>();
        water = &scene.CreateObject("Water", &hud.GetTransform()).AttachComponent<UI::UIValue>();
        paint = &scene.CreateObject("Paint", &hud.GetTransform()).AttachComponent<UI::UIValue>();
        auto& ui = hud.AttachComponent<Manager::UIManager>();
        ui.batteryUi = battery;
        ui.waterUi = water;
        ui.paintUi = paint;
    }
    // A player with an animator and a ring overhead, created as a scene load would.
    Player& MakeFullPlayer() {
        Engine::Core::Object& object = scene.CreateObject("Player");
        object.SetTag("Player");
        Engine::Core::Object& back = scene.CreateObject("Back", &object.GetTransform());
        Engine::Core::Object& ringObject = scene.CreateObject("Ring", &object.GetTransform());
        // The batch ends when the function returns, after the stack and ring have been assigned.
        // The player can thus hide its ring as part of being created, although the component is
        // attached before the ring is known.
        Engine::Core::Scene::Batch batch(scene);
        auto& stack = back.AttachComponent<Areas::StackArea>();
        auto& ring = ringObject.AttachComponent<UI::CircleProgress>();
        animator = &object.AttachComponent<Engine::Animation::Animator>();
        Player& player = object.AttachComponent<Player>();
        player.inventory = &stack;
        player.progressBar = &ring;
        return player;
    }

    UI::UIValue* battery = nullptr;
    UI::UIValue* water = nullptr;
    UI::UIValue* paint = nullptr;
    Engine::Animation::Animator* animator = nullptr;
};

TEST_F(PlayerTest, CountersAndTheCarryFlagFollowTheCarriedStack) {
    Player& player = MakeFullPlayer();
    Areas::StackArea& carried = *player.inventory;
    for (int i = 0; i < 3; ++i)
        player.CreateItem(ItemType::Battery);
    // Goes to the stack directly, past the player, to show that the counters follow the stack
    // itself and not only Player::CreateItem().
    carried.CreateItem(ItemType::Water);
    EXPECT_EQ(battery->Value(), 3);
    EXPECT_EQ(water->Value(), 1);
    EXPECT_EQ(paint->Value(), 0);
    EXPECT_TRUE(animator->GetBool("HasItem"));

    Areas::StackArea& yard = MakeStack("Yard");
    carried.TransferItemToArea(yard, ItemType::Water);
    EXPECT_EQ(water->Value(), 0);
    // The water has already moved to the yard, so both removals take batteries: 3 - 2 = 1 left,
    // and the carry flag stays on.
    carried.RemoveItem();
    carried.RemoveItem();
    EXPECT_EQ(battery->Value(), 1);
    EXPECT_TRUE(animator->GetBool("HasItem"));
    carried.Clear();
    EXPECT_EQ(battery->Value(), 0);
    EXPECT_FALSE(animator->GetBool("HasItem"));  // the last removal sees an empty stack
}

TEST_F(PlayerTest, TheRingIsHiddenWhenCreatedAndTheLimitSetAtStart) {
    Player& player = MakeFullPlayer();
    EXPECT_FALSE(player.progressBar->GetObject().ActiveSelf());
    // The limit is still 0 here because it is set at start, which comes with the first frame; only
    // the ring is dealt with at creation.
    EXPECT_EQ(player.inventory->Limit(), 0);
    Frames(1);
    EXPECT_EQ(player.inventory->Limit(), Player::kInventoryLimit);
    // The object was given no movement component, so the reference stays null and the player must
    // start without one.
    EXPECT_EQ(player.movement.Get(), nullptr);
    // MakeFullPlayer() never assigns this field, so the player has to find the animator on its own
    // object.
    EXPECT_EQ(player.animator.Get(), animator);
}

}  // namespace
}  // namespace Brightyard::Gameplay
