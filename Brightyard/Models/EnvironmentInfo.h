#pragma once
// One entry of the environment table: the floor and fog colours and the decoration set that
// is shown for the levels that use it.
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
}

namespace Brightyard::Models {

struct EnvironmentInfo {
    Engine::Math::Vector4 floorColor{0.0f};  // RGBA
    Engine::Math::Vector4 fogColor{0.0f};    // RGBA
    Engine::Core::Ref<Engine::Core::Object> environmentObject;
};

}  // namespace Brightyard::Models
