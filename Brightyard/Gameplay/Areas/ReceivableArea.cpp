/*
 * Moves items of one type from the player's inventory into the stack on its own object. Stay
 * passes a chain of tests on each contact, and only when all hold does the shared countdown run
 * and, on running out, one item change stacks. Walking or a full stack pauses the countdown
 * without resetting it.
 */
#include "Brightyard/Gameplay/Areas/ReceivableArea.h"

#include "Brightyard/Definitions/GameplayTimings.h"
#include "Brightyard/Gameplay/Areas/ItemWait.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Player.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::Gameplay::Areas {

void ReceivableArea::OnCreate() {
    _stackArea = GetObject().FindComponent<StackArea>();
    // Has to start above 0, because a countdown at 0 never runs out.
    _time = Definitions::GameplayTimings::ItemStackWaitTime;
    if (!_stackArea)
        Engine::Platform::Log::Error("ReceivableArea {}: no StackArea on its object",
                                     GetObject().Path());
}

void ReceivableArea::OnTriggerInside(Engine::Physics::Collider& other) {
    Stay(other.GetObject());
}

void ReceivableArea::Stay(Engine::Core::Object& other) {
    if (!other.HasTag(Player::kTag) || !_stackArea) return;
    const Player* player = Player::Of(other);
    if (!player) return;
    // A player without a movement component counts as standing still.
    if (const Controls::PlayerMovement* movement = player->movement.Get();
        movement && movement->IsMoving())
        return;
    StackArea* carried = player->inventory.Get();
    if (!carried || carried->GetCountByType(itemType) < 1) return;
    // StackArea refuses nothing itself, so the limit is enforced here; a limit still at its
    // initial 0 blocks every transfer.
    if (_stackArea->Count() >= _stackArea->Limit()) return;
    if (ItemWaitElapsed(_time)) carried->TransferItemToArea(*_stackArea, itemType);
}

void ReceivableArea::Declare(Engine::Data::TypeDeclaration<ReceivableArea>& type) {
    type.Field("itemType", &ReceivableArea::itemType)
        .State("_stackArea", &ReceivableArea::_stackArea)
        .State("_time", &ReceivableArea::_time);
}

}  // namespace Brightyard::Gameplay::Areas

ENGINE_COMPONENT(Brightyard::Gameplay::Areas::ReceivableArea);
