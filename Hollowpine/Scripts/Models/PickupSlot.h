#pragma once
// One place of a pickup source's grid and the pickup in it; a destroyed pickup leaves the slot
// free.
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Models {

struct PickupSlot {
    Engine::Math::Vector3 position{0.0f};
    Engine::Core::Ref<Engine::Core::Object> obj;

    bool IsFree() const { return !obj; }

    static void Declare(Engine::Data::TypeDeclaration<PickupSlot>& type);
};

}  // namespace Hollowpine::Scripts::Models
