#pragma once
// Breaks an object into its physics pieces: every rigid body on it and its active children is
// cut loose (keeping its world pose) and thrown by an explosion, then the emptied shell is
// destroyed. Destroyable pieces are destroyed DestroySeconds later.
#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Gameplay {

class DestructiveObject : public Engine::Core::Component {
public:
    bool IsDestroyable() const { return _isDestroyable; }
    void SetIsDestroyable(bool value) { _isDestroyable = value; }
    float DestroySeconds() const { return _destroySeconds; }
    void SetDestroySeconds(float value) { _destroySeconds = value; }

    // Each piece gets a force drawn from [min, max]; the blast reaches half the force in units
    // and lifts by a fifth of it, the same for light and heavy pieces.
    void ExplodeFromPosition(const Engine::Math::Vector3& explosionPosition,
                             float explosionPowerMin, float explosionPowerMax);
    void Explode(float explosionPower);
    void ExplodeRandom(float explosionPowerMin, float explosionPowerMax);

    // Takes obj's world position, local scale and local rotation, and gives every renderer here
    // and below its own copy of obj's mesh renderer's material.
    void CopyFrom(const Engine::Core::Object& obj);

    static void Declare(Engine::Data::TypeDeclaration<DestructiveObject>& type);

private:
    bool _isDestroyable = false;
    float _destroySeconds = 0.0f;
};

}  // namespace Hollowpine::Scripts::Gameplay
