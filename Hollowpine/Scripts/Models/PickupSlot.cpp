/*
 * Declares the slot's two stored members by name; whether it is free is worked out from obj.
 */
#include "Hollowpine/Scripts/Models/PickupSlot.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Models {

void PickupSlot::Declare(Engine::Data::TypeDeclaration<PickupSlot>& type) {
    type.Field("position", &PickupSlot::position).Field("obj", &PickupSlot::obj);
}

}  // namespace Hollowpine::Scripts::Models
