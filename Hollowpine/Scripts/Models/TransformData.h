#pragma once
// A stored pose: position, rotation (Euler degrees) and scale, meant for the object's local
// space or for the world. TransformExtensions applies it.
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Models {

struct TransformData {
    bool IsLocal = false;
    Engine::Math::Vector3 Position{0.0f};
    Engine::Math::Vector3 Rotation{0.0f};
    Engine::Math::Vector3 Scale{1.0f};

    TransformData() = default;
    TransformData(const Engine::Math::Vector3& position, bool isLocal)
        : IsLocal(isLocal), Position(position) {}
    TransformData(const Engine::Math::Vector3& position, const Engine::Math::Vector3& rotation,
                  bool isLocal)
        : IsLocal(isLocal), Position(position), Rotation(rotation) {}
    TransformData(const Engine::Math::Vector3& position, const Engine::Math::Vector3& rotation,
                  const Engine::Math::Vector3& scale, bool isLocal)
        : IsLocal(isLocal), Position(position), Rotation(rotation), Scale(scale) {}

    static void Declare(Engine::Data::TypeDeclaration<TransformData>& type);
};

}  // namespace Hollowpine::Scripts::Models
