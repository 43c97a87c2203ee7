/*
 * Keeps a Bullet sphere sized to the collider's scaled radius. UpdateShape stores that radius in
 * _radius, which the distance and bounds methods read, so it has to run before them.
 */
#include "Engine/Physics/SphereCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "Engine/Data/Components.h"

namespace Engine::Physics {

SphereCollider::SphereCollider() : Collider(ShapeType::Sphere) {}

SphereCollider::~SphereCollider() = default;

bool SphereCollider::UpdateShape(const Math::Vector3& scale) {
    const float worldRadius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    // False tells the caller that nothing changed. Radius 0.5 at scale (1, 3, 2) gives 1.5.
    if (_shape && worldRadius == _radius) return false;
    _radius = worldRadius;
    if (!_shape) _shape = std::make_unique<btSphereShape>(1.0f);
    // Bullet's sphere is resized in place and kept at 1e-6 or more, while _radius keeps the
    // unclamped value.
    _shape->setUnscaledRadius(std::max(worldRadius, 1e-6f));
    return true;
}

btCollisionShape* SphereCollider::Shape() const {
    return _shape.get();
}

float SphereCollider::DistanceFromLocalPoint(const Math::Vector3& local) const {
    return std::max(0.0f, glm::length(local) - _radius);
}

Rendering::Bounds SphereCollider::LocalBounds() const {
    return {Math::Vector3{0.0f}, Math::Vector3{_radius}};
}

void SphereCollider::Declare(Data::TypeDeclaration<SphereCollider>& type) {
    type.Base<Collider>()
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius)
        .Range(0, 10000);
}

}  // namespace Engine::Physics

ENGINE_COMPONENT(Engine::Physics::SphereCollider);
