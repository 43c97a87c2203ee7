/*
 * Keeps a body's velocity and its membership in the physics world. Enabling adds the body to the
 * world service, and disabling or destroying it removes it. AddForce changes the stored velocity
 * directly, with no force accumulated for later. AddExplosionForce works out a direction and a
 * strength, then leaves mass and step to AddForce.
 */
#include "Engine/Physics/Rigidbody.h"

#include <algorithm>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Log.h"

namespace Engine::Physics {

Rigidbody::~Rigidbody() {
    // A body destroyed while registered has to leave here, as the world's list holds plain
    // pointers.
    if (_world) _world->Remove(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld* world =
        Core::Runtime::Exists() ? Core::Runtime::Instance().GetService<PhysicsWorld>() : nullptr;
    if (!world) {
        if (!_warned)
            Platform::Log::Warning("No physics world: rigid body on \"{}\" does nothing",
                                   GetObject().Path());
        _warned = true;
        return;
    }
    world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Rigidbody::AddForce(const Math::Vector3& force, ForceMode mode) {
    const float step = Core::Time::FixedDeltaTime();
    // A mass of zero or less gives 0, so Force and Impulse then change nothing. With mass 2 and
    // step 0.02, a Force of 10 adds 10 x 0.5 x 0.02 = 0.1.
    const float inverseMass = mass > 0.0f ? 1.0f / mass : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            _velocity += force * inverseMass * step;
            break;
        case ForceMode::Acceleration:
            _velocity += force * step;
            break;
        case ForceMode::Impulse:
            _velocity += force * inverseMass;
            break;
        case ForceMode::VelocityChange:
            _velocity += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, const Math::Vector3& position, float radius,
                                  float upwardsModifier, ForceMode mode) {
    const Math::Vector3 bodyPosition = GetTransform().Position();
    Math::Vector3 away = bodyPosition - position;
    const float distance = glm::length(away);
    if (radius > 0.0f && distance > radius) return;
    // Lifting the direction is the same as seeing the blast come from below its centre.
    away.y += upwardsModifier;
    const float length = glm::length(away);
    const Math::Vector3 direction = length > 1e-6f ? away / length : Math::Up;
    // Uses the distance from before the lift. An offset of (3, 0, 0) lifted by 4 pushes along
    // (0.6, 0.8, 0), yet radius 10 still gives 1 - 3 / 10 = 0.7.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    AddForce(direction * (force * std::max(0.0f, falloff)), mode);
}

void Rigidbody::Declare(Data::TypeDeclaration<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotation", &Rigidbody::freezeRotation)
        .State("_velocity", &Rigidbody::_velocity)
        .State("_angularVelocity", &Rigidbody::_angularVelocity);
}

}  // namespace Engine::Physics

ENGINE_COMPONENT(Engine::Physics::Rigidbody);
