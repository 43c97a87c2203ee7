/*
 * Takes items from a standing player one at a time, flies them in and switches the site to the
 * finished machine. Stay picks the requirement and lowers its count, while TakeItem starts the
 * flight, whose landing raises completed and refreshes the panel. Deliveries, the level set-up and
 * restored saves all end in SetIsBuilded, and _buildedInGame tells the machine whether a delivery
 * finished it.
 */
#include "Brightyard/Gameplay/BuildArea.h"

#include <algorithm>
#include <utility>

#include "Brightyard/Definitions/GameplayTimings.h"
#include "Brightyard/Gameplay/Areas/ItemWait.h"
#include "Brightyard/Gameplay/Areas/StackArea.h"
#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Item.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Gameplay/UI/UIBuild.h"
#include "Brightyard/Interfaces/IBuildableObject.h"
#include "Brightyard/Models/ItemRequirement.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/Mesh.h"
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

namespace Brightyard::Gameplay {

void BuildArea::SetIsBuilded(const bool isBuilded) {
    if (isBuilded == _isBuilded) return;
    // Stored before the objects are switched and OnBuild runs, so a nested call with the same
    // value returns at the first line.
    _isBuilded = isBuilded;
    if (!isBuilded) return;
    // The set-up may build an area whose creation step has not run yet.
    if (!_buildableObject) TakeBuildableObject();
    if (_buildObject) _buildObject->SetActive(true);
    if (_buildRoot) _buildRoot->SetActive(false);
    if (UI::UIBuild* panel = _uiBuild.Get()) panel->GetObject().SetActive(false);
    if (Interfaces::IBuildableObject* buildable = _buildableObject.Get())
        buildable->OnBuild(_buildedInGame);
}

void BuildArea::SetItemRequirements(
    std::vector<std::shared_ptr<Models::ItemRequirement>> requirements) {
    itemRequirements = std::move(requirements);
    if (!_hasStarted) return;  // the start step binds the panel and checks what is left
    if (UI::UIBuild* panel = _uiBuild.Get(); panel && !_isBuilded)
        panel->Initialize(itemRequirements);
    // Runs after the panel is bound to the new list, so an area with nothing left to take is
    // completed and its panel hidden last.
    CompleteIfNothingLeft();
}

void BuildArea::OnCreate() {
    TakeBuildableObject();
    // Already built by the set-up before its creation step: keep the machine shown.
    if (_buildObject) _buildObject->SetActive(_isBuilded);
    // The exact opposite of the machine's state, so site and machine are not both shown after
    // creation.
    if (_buildRoot) _buildRoot->SetActive(!_isBuilded);
    _collider = GetObject().FindComponent<Engine::Physics::Collider>();
    _time = Definitions::GameplayTimings::ItemStackWaitTime;
    _uiBuild = _buildRoot ? _buildRoot->FindComponent<UI::UIBuild>() : nullptr;
    GetObject().SetActive(!disableAtFirst);
}

// Before OnCreate: the panel is found here on its own.
void BuildArea::OnPrepare() {
    if (UI::UIBuild* panel = _buildRoot ? _buildRoot->FindComponent<UI::UIBuild>() : nullptr)
        panel->PrepareTiles(itemRequirements.size());
}

void BuildArea::OnStart() {
    // From here on SetItemRequirements binds the panel itself; before this point it only stores
    // the list, which the next line then picks up.
    _hasStarted = true;
    if (UI::UIBuild* panel = _uiBuild.Get()) panel->Initialize(itemRequirements);
    CompleteIfNothingLeft();
}

void BuildArea::OnTriggerInside(Engine::Physics::Collider& other) {
    Stay(other.GetObject());
}

void BuildArea::Stay(Engine::Core::Object& other) {
    // The tests run in this order so that the wait comes last: steps in which the player walks, or
    // the machine refuses items, return before _time is touched.
    if (_isBuilded || !other.HasTag(Player::kTag)) return;
    Player* player = Player::Of(other);
    if (!player) return;
    if (const Controls::PlayerMovement* movement = player->movement.Get();
        movement && movement->IsMoving())
        return;
    if (const Interfaces::IBuildableObject* buildable = _buildableObject.Get();
        buildable && !buildable->CanTakeItems())
        return;
    if (!Areas::ItemWaitElapsed(_time)) return;
    if (Areas::StackArea* inventory = player->inventory.Get()) {
        // At most one item leaves per elapsed wait. With counts 0, 2 and 3 the first entry is
        // skipped; if the player carries nothing of the second entry's type, TakeItem returns
        // false and the third is tried.
        for (const auto& requirement : itemRequirements) {
            if (requirement && requirement->count > 0 && TakeItem(*inventory, requirement)) {
                // The count falls at the take but completed rises only at the landing, so an item
                // in flight is in neither number. Lowering it here keeps the next step from taking
                // an item too many.
                --requirement->count;
                break;
            }
        }
    }
}

Interfaces::IBuildableObject* BuildArea::BuildableObject() const {
    return _buildableObject.Get();
}

void BuildArea::TakeBuildableObject() {
    Interfaces::IBuildableObject* buildable =
        _buildObject ? _buildObject->FindComponent<Interfaces::IBuildableObject>() : nullptr;
    if (!buildable) {
        _buildableObject = nullptr;
        return;
    }
    // The interface pointer says nothing about the lifetime of its object, so the component behind
    // it supplies the anchor for the reference. An implementer that is not a component gets an
    // empty anchor.
    const auto* component = dynamic_cast<const Engine::Core::Component*>(buildable);
    _buildableObject = Engine::Core::Ref<Interfaces::IBuildableObject>(
        buildable, component ? component->Life() : Engine::Core::LifeAnchor());
    buildable->SetParentBuildArea(this);
}

bool BuildArea::TakeItem(Areas::StackArea& inventory,
                         const std::shared_ptr<Models::ItemRequirement>& requirement) {
    Item* item = inventory.RemoveItem(requirement->type);
    if (!item) return false;
    // The flight ends at the middle of the collider's bounds; an area without a collider uses its
    // own position instead.
    const Engine::Math::Vector3 target =
        _collider ? _collider->GetBounds().center : GetTransform().Position();
    const Engine::Tween::Sequence flight = Areas::StackArea::AnimateTransform(
        item->GetTransform(), target, Engine::Math::Vector3(0.0f), std::nullopt);
    // The flight may outlast the area or the item, so the callbacks hold references that are
    // tested on landing. The requirement is held by its shared pointer, which keeps it valid even
    // if the list is replaced in mid-flight.
    const Engine::Core::Ref<BuildArea> self(this);
    const Engine::Core::Ref<Engine::Core::Object> itemObject(&item->GetObject());
    flight.WhenDone([self, requirement, itemObject] {
        ++requirement->completed;
        if (self && self->_uiBuild) self->_uiBuild->Refresh(requirement->type);
        auto* pooler = Hollowpine::Scripts::Gameplay::ObjectPooler::Instance();
        if (pooler && itemObject) pooler->DestroyFromPool(*itemObject);
    });
    // The last item still to take: its own count is lowered after this returns.
    if (RemainingCount() == 1) {
        // Attached only to the flight that takes the last item. With counts 0 and 1 the sum is
        // still 1 here, because Stay subtracts after the return; with 2 items left it is 2 and
        // this flight completes nothing.
        flight.WhenDone([self] {
            if (!self) return;
            // Must precede SetIsBuilded, which passes this flag on to OnBuild.
            self->_buildedInGame = true;
            self->SetIsBuilded(true);
            // Tested again because OnBuild and the switching of objects run other code, which may
            // have ended the area.
            if (self) self->onBuilt.Invoke();
        });
    }
    return true;
}

int BuildArea::RemainingCount() const {
    int remaining = 0;
    // Counts of 2, -1 and 3 give 5. Without the floor at 0, counts of 1 and -1 would add up to 0
    // and the area would build with an item still owed.
    for (const auto& requirement : itemRequirements) {
        // A negative count asks for nothing.
        if (requirement) remaining += std::max(requirement->count, 0);
    }
    return remaining;
}

// An empty list also sums to 0, so an area without requirements builds at its start step.
// _buildedInGame is not set on this path, so OnBuild receives the flag as it stands and onBuilt is
// not raised.
void BuildArea::CompleteIfNothingLeft() {
    // A save taken while the last item flew keeps counts of 0 on an unbuilt area; nothing
    // would ever land, so it counts as built from saved progress.
    if (!_isBuilded && RemainingCount() == 0) SetIsBuilded(true);
}

void BuildArea::Declare(Engine::Data::TypeDeclaration<BuildArea>& type) {
    type.Field("disableAtFirst", &BuildArea::disableAtFirst)
        .Field("itemRequirements", &BuildArea::itemRequirements)
        .Field("_buildObject", &BuildArea::_buildObject)
        .Field("_buildRoot", &BuildArea::_buildRoot)
        .Field("onBuilt", &BuildArea::onBuilt)
        .State("_buildableObject", &BuildArea::_buildableObject)
        .State("_collider", &BuildArea::_collider)
        .State("_uiBuild", &BuildArea::_uiBuild)
        .State("_isBuilded", &BuildArea::_isBuilded)
        .State("_buildedInGame", &BuildArea::_buildedInGame)
        .State("_time", &BuildArea::_time);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::BuildArea);
