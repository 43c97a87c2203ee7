/*
 * Ties the carried stack to what is shown on screen. Creation finds the movement and animator on
 * the same object and subscribes to the stack's add and remove events; each event then shifts the
 * counter of the item's type by one, if it has one, and may flip the carry flag in the animator. A
 * missing UI, stack or animator is skipped, so the other effects still happen.
 */
#include "Brightyard/Gameplay/Player.h"

#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Brightyard/Gameplay/UI/UIValue.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Manager/UIManager.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"

namespace Brightyard::Gameplay {

using Definitions::ItemType;

namespace {

// Hashed at compile time, so setting the flag costs no string work during play.
constexpr std::uint32_t kHasItem = Engine::Animation::Animator::StringToHash("HasItem");

// Null without a UI manager, for an item type that has no counter, or when the counter's own
// reference is empty; Count then changes nothing.
UI::UIValue* CounterOf(const ItemType type) {
    const auto* ui = Manager::UIManager::Instance();
    if (!ui) return nullptr;
    switch (type) {
        case ItemType::Battery:
            return ui->batteryUi.Get();
        case ItemType::Water:
            return ui->waterUi.Get();
        case ItemType::Paint:
            return ui->paintUi.Get();
    }
    return nullptr;
}

void Count(const ItemType type, const int delta) {
    if (UI::UIValue* counter = CounterOf(type)) counter->SetValue(counter->Value() + delta);
}

}  // namespace

// The parent search comes first, so a collider on a child object finds its own player; the game
// manager's player serves colliders outside that hierarchy. Null when neither exists.
Player* Player::Of(const Engine::Core::Object& collider) {
    if (Player* own = collider.FindComponentInParents<Player>()) return own;
    const auto* manager = Manager::GameManager::Instance();
    return manager ? manager->player.Get() : nullptr;
}

void Player::OnCreate() {
    movement = GetObject().FindComponent<Controls::PlayerMovement>();
    animator = GetObject().FindComponent<Engine::Animation::Animator>();
    if (Areas::StackArea* stack = inventory.Get()) {
        // The stack may outlive the player (a reload order); a checked ref keeps that safe.
        const Engine::Core::Ref<Player> self(this);
        stack->onItemAdd.AddListener([self](Item& item) {
            if (self) self->OnInventoryAdd(item);
        });
        stack->onItemRemove.AddListener([self](Item& item) {
            if (self) self->OnInventoryRemove(item);
        });
    }
    if (UI::CircleProgress* ring = progressBar.Get()) ring->SetIsActive(false);
}

void Player::OnStart() {
    if (Areas::StackArea* stack = inventory.Get()) stack->SetLimit(kInventoryLimit);
}

void Player::CreateItem(const ItemType type) {
    if (Areas::StackArea* stack = inventory.Get()) stack->CreateItem(type);
}

// The counter moves first and does not depend on the stack or the animator being there.
void Player::OnInventoryAdd(const Item& item) const {
    Count(item.type, +1);
    const Areas::StackArea* stack = inventory.Get();
    if (stack && stack->Count() > 0 && animator) animator->SetBool(kHasItem, true);
}

// The stack raises this after the item has left its list, so the last one sees 0.
void Player::OnInventoryRemove(const Item& item) const {
    // With two items carried, the first removal leaves a count of 1 and the flag stays on; the
    // second leaves 0 and clears it.
    Count(item.type, -1);
    const Areas::StackArea* stack = inventory.Get();
    if (stack && stack->Count() == 0 && animator) animator->SetBool(kHasItem, false);
}

void Player::Declare(Engine::Data::TypeDeclaration<Player>& type) {
    type.Field("progressBar", &Player::progressBar)
        .Field("inventory", &Player::inventory)
        .Field("rightHandTransform", &Player::rightHandTransform)
        .Field("leftHandTransform", &Player::leftHandTransform)
        .State("movement", &Player::movement)
        .State("animator", &Player::animator)
        .Method("CreateItem", &Player::CreateItem);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::Player);
