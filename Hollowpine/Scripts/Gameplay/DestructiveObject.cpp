/*
 * Breaks an object into its rigid-body pieces and throws them. CopyFrom gives this object
 * another's pose and material; Explode and ExplodeRandom both lead to ExplodeFromPosition, which
 * sets the pieces loose and destroys the object itself. CopyFrom has to come before an explosion,
 * since the pieces then leave the subtree it paints.
 */
#include "Hollowpine/Scripts/Gameplay/DestructiveObject.h"

#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Scene.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Random.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Hollowpine::Scripts::Gameplay {

namespace {

// Runs on the piece itself, so it outlives the shell it was cut from.
Engine::Core::Routine DestroyAfter(Engine::Core::Object& piece, const float seconds) {
    co_await Engine::Core::WaitSeconds{seconds};
    piece.GetScene().Destroy(piece);
}

}  // namespace

void DestructiveObject::ExplodeFromPosition(const Engine::Math::Vector3& explosionPosition,
                                            const float explosionPowerMin,
                                            const float explosionPowerMax) {
    // Gathered in full before the loop, as SetParent takes pieces out of the subtree being
    // searched.
    std::vector<Engine::Physics::Rigidbody*> bodies;
    GetObject().FindComponentsInSubtree(bodies);
    for (Engine::Physics::Rigidbody* body : bodies) {
        // Detached before the shell is destroyed below, or the piece would go with it.
        body->GetTransform().SetParent(nullptr, true);
        // Drawn anew for each piece and reused for two further arguments: a force of 10 passes 5
        // and 2.
        const float force = Engine::Math::Random::Range(explosionPowerMin, explosionPowerMax);
        body->AddExplosionForce(force, explosionPosition, force * 0.5f, force / 5.0f,
                                Engine::Physics::ForceMode::Acceleration);
        if (_isDestroyable) body->StartRoutine(DestroyAfter(body->GetObject(), _destroySeconds));
    }
    GetObject().GetScene().Destroy(GetObject());
}

void DestructiveObject::Explode(const float explosionPower) {
    // Equal bounds give every piece the same force.
    ExplodeFromPosition(GetTransform().Position(), explosionPower, explosionPower);
}

void DestructiveObject::ExplodeRandom(const float explosionPowerMin,
                                      const float explosionPowerMax) {
    ExplodeFromPosition(GetTransform().Position(), explosionPowerMin, explosionPowerMax);
}

void DestructiveObject::CopyFrom(const Engine::Core::Object& obj) {
    Engine::Core::Transform& transform = GetTransform();
    const Engine::Core::Transform& source = obj.GetTransform();
    transform.SetPosition(source.Position());
    // Scale and rotation are taken relative to the parent, so they match the source's look only
    // where both parents scale and turn alike.
    transform.SetLocalScale(source.LocalScale());
    transform.SetLocalRotation(source.LocalRotation());
    const auto* renderer = obj.FindComponent<Engine::Rendering::MeshRenderer>();
    // Without a material to copy, the pose is still taken and the pieces keep their own materials.
    if (!renderer || !renderer->SharedMaterial()) return;
    const std::shared_ptr<const Engine::Rendering::Material> material = renderer->SharedMaterial();
    std::vector<Engine::Rendering::Renderer*> renderers;
    GetObject().FindComponentsInSubtree(renderers);
    for (Engine::Rendering::Renderer* target : renderers) {
        // Has to precede GetMaterial, or the copy would be made from the old material.
        target->SetSharedMaterial(material);
        target->GetMaterial();  // its own copy, so tinting one piece leaves the others
    }
}

void DestructiveObject::Declare(Engine::Data::TypeDeclaration<DestructiveObject>& type) {
    type.Field("IsDestroyable", &DestructiveObject::_isDestroyable)
        .Field("DestroySeconds", &DestructiveObject::_destroySeconds);
}

}  // namespace Hollowpine::Scripts::Gameplay

ENGINE_COMPONENT(Hollowpine::Scripts::Gameplay::DestructiveObject);
