#pragma once
// One entry of the environment table: the floor and fog colours and the decoration set that
// is shown for the levels that use it.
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

struct EnvironmentInfo {
    static void Declare(Engine::Data::TypeDeclaration<EnvironmentInfo>& type);

    Engine::Math::Vector4 floorColor{0.0f};  // RGBA
    Engine::Math::Vector4 fogColor{0.0f};    // RGBA
    Engine::Core::Ref<Engine::Core::Object> environmentObject;
};

}  // namespace Brightyard::Models
