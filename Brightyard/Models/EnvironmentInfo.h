#pragma once
// One entry of the environment table: the floor and fog colours and the decoration set that
// is shown for the levels that use it; an entry may also give the ground round the yard and
// the leaf-clearing job's lawn colours of their own, and the job its own leaves.
#include <memory>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
}

namespace Engine::Data {
class Prefab;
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
    // RGBA; fully transparent (the default) leaves the ground's own material colour.
    Engine::Math::Vector4 groundColor{0.0f};
    // RGBA; fully transparent (the default) leaves the lawn's own material colour.
    Engine::Math::Vector4 lawnColor{0.0f};
    // The leaves laid in this environment; none keeps the job's own.
    std::vector<std::shared_ptr<const Engine::Data::Prefab>> leavesPrefabs;
};

}  // namespace Brightyard::Models
