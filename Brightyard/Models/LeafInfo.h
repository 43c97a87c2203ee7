#pragma once
// One leaf of the leaf-clearing job: its object and where it was laid, the centre it shivers
// about when the blower's stream shakes it.
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Models {

struct LeafInfo {
    Engine::Core::Ref<Engine::Core::Object> obj;
    Engine::Math::Vector3 initialPosition{0.0f};  // world

    static void Declare(Engine::Data::TypeDeclaration<LeafInfo>& type);
};

}  // namespace Brightyard::Models
