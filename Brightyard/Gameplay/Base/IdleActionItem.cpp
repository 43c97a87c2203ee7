/*
 * Moves fuel from the player's stack onto the station one item at a time and reports a full round
 * to the job. Each physics step goes through Stay, which checks the player and the round's room,
 * waits out the interval and calls TakeItem; the end of the item's flight calls OnItemLanded. An
 * item is therefore counted twice, in _busyItemCount when it leaves the stack and in the
 * requirement's completed when it lands. Taking is limited by the first count and readiness
 * depends on the second, and Clear resets both for the next round.
 */
#include "Brightyard/Gameplay/Base/IdleActionItem.h"

#include <string>

#include "Brightyard/Definitions/GameplayTimings.h"
#include "Brightyard/Gameplay/Areas/ItemWait.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Base/IdleAction.h"
#include "Brightyard/Gameplay/BuildArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/UI/CircleProgress.h"
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Brightyard/Gameplay/UI/UIStackInspector.h"
#include "Brightyard/Manager/GameManager.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Gameplay::Base {

using Definitions::ItemType;
using Manager::GameManager;

namespace {

// The same ring that IdleAction shows and hides; null when the manager, the player or the ring is
// absent.
UI::CircleProgress* PlayerRing() {
    const GameManager* manager = GameManager::Instance();
    const Player* player = manager ? manager->player.Get() : nullptr;
    return player ? player->progressBar.Get() : nullptr;
}

}  // namespace

// Items in flight do not count: with a count of 5, all 5 taken and 4 landed, the station is not
// ready yet.
bool IdleActionItem::IsReady() const {
    // A round of no items (refused in data, possible in code) is never a free round.
    return itemRequirement && itemRequirement->count > 0 &&
           itemRequirement->completed == itemRequirement->count;
}

void IdleActionItem::SetItemProgress(const float progress) {
    if (UI::CircleProgress* ring = PlayerRing()) ring->SetProgress(progress);
}

// Both counts go back together: with _busyItemCount left at the full count, CanTakeFrom would
// refuse the next round. Call it once the round has landed, because an item still in flight would
// raise completed to 1 while the busy count is 0.
void IdleActionItem::Clear() {
    _busyItemCount = 0;
    if (itemRequirement) itemRequirement->completed = 0;
    if (IsFinished()) {
        ShowInspector(false);
        return;
    }
    RefreshTile(false);
    ShowInspector(true);
}

void IdleActionItem::OnCreate() {
    _time = Definitions::GameplayTimings::ItemStackWaitTime;
    SetItemProgress(0.0f);
}

void IdleActionItem::OnStart() {
    if (const UI::UIStackInspector* inspector = uiStackInspector.Get()) {
        if (UI::UIItem* tile = inspector->uiItem.Get()) {
            // Bound at start and not at creation, because a restore may swap the requirement
            // object in between and the tile has to share the final one.
            tile->SetItemRequirement(itemRequirement);
            tile->SetShowLimit(true);
            tile->Refresh(false);
        }
    }
    // No flight survives a restore, so the landed items are the ones taken. Restored at 3 of 5,
    // the station has room for 2; from a busy count of 0 it could take 5 more, 3 beyond the round.
    if (itemRequirement) _busyItemCount = itemRequirement->completed;
    // Restored full, the round is waiting for the player; restored finished, the station asks
    // for nothing more, as when the job finished in play.
    const bool full = itemRequirement && itemRequirement->count == itemRequirement->completed;
    if (full || IsFinished()) ShowInspector(false);
}

void IdleActionItem::OnTriggerInside(Engine::Physics::Collider& other) {
    Stay(other.GetObject());
}

void IdleActionItem::Stay(Engine::Core::Object& other) {
    if (IsFinished() || !itemRequirement) return;
    if (!other.HasTag(Player::kTag)) return;
    const Player* player = Player::Of(other);
    if (!player) return;
    // A player without a movement component counts as standing still.
    if (const Controls::PlayerMovement* movement = player->movement.Get();
        movement && movement->IsMoving())
        return;
    Areas::StackArea* inventory = player->inventory.Get();
    if (!inventory || !CanTakeFrom(*inventory)) return;
    // The wait is consulted only after every check above has passed, so it is not asked while the
    // player walks or has nothing to give. The busy count rises only if an item really left the
    // stack.
    if (Areas::ItemWaitElapsed(_time) && TakeItem(*inventory)) ++_busyItemCount;
}

bool IdleActionItem::CanTakeFrom(const Areas::StackArea& inventory) const {
    // The requirement is tested before IsFuelMachineBuilt, which reads its type without a check of
    // its own.
    if (IsFinished() || !itemRequirement || !IsFuelMachineBuilt()) return false;
    // Room is measured by items taken, not landed: with a count of 5, 5 taken and 2 landed, a
    // sixth is refused.
    return inventory.GetCountByType(itemRequirement->type) > 0 &&
           _busyItemCount < itemRequirement->count;
}

bool IdleActionItem::IsFinished() const {
    // A station without its job takes nothing: there is no round to start.
    const IdleAction* job = parentIdleAction.Get();
    return !job || job->IsFinished();
}

bool IdleActionItem::IsFuelMachineBuilt() const {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return false;
    const BuildArea* area = nullptr;
    // A fuel type without a case leaves the area null, which reads as not built.
    switch (itemRequirement->type) {
        case ItemType::Battery:
            area = manager->batteryBuildArea.Get();
            break;
        case ItemType::Water:
            area = manager->waterBuildArea.Get();
            break;
        case ItemType::Paint:
            area = manager->paintBuildArea.Get();
            break;
    }
    return area && area->IsBuilded();
}

bool IdleActionItem::TakeItem(Areas::StackArea& inventory) {
    Item* item = inventory.RemoveItem(itemRequirement->type);
    if (!item) return false;
    // The item leaves without a parent, so its local position is the station's world one.
    const Engine::Tween::Sequence flight = Areas::StackArea::AnimateTransform(
        item->GetTransform(), GetTransform().Position(), Engine::Math::Vector3(0.0f), std::nullopt);
    // The callback runs after this call has returned, when the station or the item may be gone. It
    // holds Refs instead of raw pointers and skips the landing if either is empty.
    const Engine::Core::Ref<IdleActionItem> self(this);
    const Engine::Core::Ref<Engine::Core::Object> itemObject(&item->GetObject());
    flight.WhenDone([self, itemObject] {
        if (self && itemObject) self->OnItemLanded(*itemObject);
    });
    return true;
}

void IdleActionItem::OnItemLanded(Engine::Core::Object& item) {
    // Raised before the refresh, since the tile displays this shared requirement.
    ++itemRequirement->completed;
    RefreshTile(true);
    if (auto* pooler = Hollowpine::Scripts::Gameplay::ObjectPooler::Instance())
        pooler->DestroyFromPool(item);
    // Only the landing that reaches the count goes on, so a round starts once: with a count of 3,
    // landings 1 and 2 stop here. The item has gone back to the pool by then in either case.
    if (itemRequirement->completed != itemRequirement->count) return;
    // The requirement is already full here, so onRoundStart listeners find IsReady true.
    if (IdleAction* job = parentIdleAction.Get()) job->StartRound();
    ShowInspector(false);
    SetItemProgress(1.0f);
}

void IdleActionItem::ShowInspector(const bool shown) const {
    if (const UI::UIStackInspector* inspector = uiStackInspector.Get())
        inspector->GetObject().SetActive(shown);
}

// The landing of an item asks for a pulse; emptying the station does not.
void IdleActionItem::RefreshTile(const bool pulse) const {
    const UI::UIStackInspector* inspector = uiStackInspector.Get();
    if (UI::UIItem* tile = inspector ? inspector->uiItem.Get() : nullptr) tile->Refresh(pulse);
}

void IdleActionItem::Declare(Engine::Data::TypeDeclaration<IdleActionItem>& type) {
    type.Field("uiStackInspector", &IdleActionItem::uiStackInspector)
        .Field("itemRequirement", &IdleActionItem::itemRequirement)
        .Check("itemRequirement",
               [](const IdleActionItem& self, std::string& why) {
                   // A missing requirement is treated as a count of 0 and refused with the same
                   // message; 1 and 50 pass, 51 does not.
                   const int count = self.itemRequirement ? self.itemRequirement->count : 0;
                   if (count >= 1 && count <= kMaxRoundItems) return true;
                   why = "a round asks for 1 to " + std::to_string(kMaxRoundItems) +
                         " items, not " + std::to_string(count);
                   return false;
               })
        .Field("carryItemTransform", &IdleActionItem::carryItemTransform)
        .State("parentIdleAction", &IdleActionItem::parentIdleAction)
        .State("_time", &IdleActionItem::_time)
        .State("_busyItemCount", &IdleActionItem::_busyItemCount);
}

}  // namespace Brightyard::Gameplay::Base

ENGINE_COMPONENT(Brightyard::Gameplay::Base::IdleActionItem);
