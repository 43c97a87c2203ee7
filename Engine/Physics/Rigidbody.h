#pragma once
// A simulated body. Without isKinematic the world moves the object: gravity, velocity,
// collisions with other solid colliders, using the first solid (non-trigger, non-mesh) collider
// on the same object as its shape. A kinematic body is moved by the game through its transform;
// it still makes trigger pairs count. Forces change the velocity at once.
#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}  // namespace Engine::Data

namespace Engine::Physics {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // mass-dependent, over one physics step
    Acceleration,    // mass-independent, over one physics step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

class Rigidbody : public Core::Component {
public:
    float mass = 1.0f;
    // Linear damping per second: the velocity loses drag x step of itself each step.
    float drag = 0.0f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

    ~Rigidbody() override;

    static void Declare(Data::TypeDeclaration<Rigidbody>& type);

    const Math::Vector3& Velocity() const { return _velocity; }
    void SetVelocity(const Math::Vector3& velocity) { _velocity = velocity; }
    const Math::Vector3& AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Math::Vector3& velocity) { _angularVelocity = velocity; }
    // The shape that the world simulates for this body; null when none fits.
    Collider* Primary() const { return _primary; }

    void AddForce(const Math::Vector3& force, ForceMode mode = ForceMode::Force);
    // A push away from `position`, fading linearly to nothing at `radius` (0: no fading). The
    // push direction is lifted by `upwardsModifier` (the centre is taken that far lower). By
    // default it acts as an acceleration over one step, so every body, light or heavy, gains
    // the same velocity: force x (1 - distance / radius) x step.
    void AddExplosionForce(float force, const Math::Vector3& position, float radius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Acceleration);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    PhysicsWorld* _world = nullptr;
    Collider* _primary = nullptr;
    Math::Vector3 _velocity{0.0f};
    Math::Vector3 _angularVelocity{0.0f};
    bool _warned = false;
};

}  // namespace Engine::Physics
