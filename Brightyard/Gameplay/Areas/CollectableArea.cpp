/*
 * Hands items from the stack on its own object to the player's inventory while the player stays in
 * the trigger. Each contact goes through Stay, which tests everything that could block a move
 * before it lets the countdown run. A full or absent player therefore pauses the countdown instead
 * of resetting it.
 */
#include "Brightyard/Gameplay/Areas/CollectableArea.h"

#include "Brightyard/Definitions/GameplayTimings.h"
#include "Brightyard/Gameplay/Areas/ItemWait.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Player.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::Gameplay::Areas {

void CollectableArea::OnCreate() {
    _stackArea = GetObject().FindComponent<StackArea>();
    // ItemWaitElapsed ignores a countdown at 0, so without this start value no item would ever
    // move.
    _time = Definitions::GameplayTimings::ItemStackWaitTime;
    if (!_stackArea)
        Engine::Platform::Log::Error("CollectableArea {}: no StackArea on its object",
                                     GetObject().Path());
}

void CollectableArea::OnStart() {
    HideIfEmpty();
}

bool CollectableArea::HideIfEmpty() {
    if (!disableAfterItemsOut || !_stackArea || _stackArea->Count() > 0) return false;
    GetObject().SetActive(false);
    return true;
}

void CollectableArea::OnTriggerInside(Engine::Physics::Collider& other) {
    Stay(other.GetObject());
}

void CollectableArea::Stay(Engine::Core::Object& other) {
    if (!other.HasTag(Player::kTag) || !_stackArea) return;
    // The transfer below does not hide the area; the next step after the last item left does it
    // here.
    if (HideIfEmpty()) return;
    const Player* player = Player::Of(other);
    StackArea* carried = player ? player->inventory.Get() : nullptr;
    if (!carried || carried->Count() >= carried->Limit()) return;
    if (_stackArea->Count() == 0) return;
    if (ItemWaitElapsed(_time)) _stackArea->TransferItemToArea(*carried);
}

void CollectableArea::Declare(Engine::Data::TypeDeclaration<CollectableArea>& type) {
    type.Field("disableAfterItemsOut", &CollectableArea::disableAfterItemsOut)
        .State("_stackArea", &CollectableArea::_stackArea)
        .State("_time", &CollectableArea::_time);
}

}  // namespace Brightyard::Gameplay::Areas

ENGINE_COMPONENT(Brightyard::Gameplay::Areas::CollectableArea);
