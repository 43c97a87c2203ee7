/*
 * Keeps one Bullet box matched to the collider's size and the object's scale, and answers distance
 * and bounds queries from the same half extents. UpdateShape() has to run before the queries,
 * since it sets what they read.
 */
#include "Engine/Physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "Engine/Data/Components.h"

namespace Engine::Physics {

BoxCollider::BoxCollider() : Collider(ShapeType::Box) {}

BoxCollider::~BoxCollider() = default;

bool BoxCollider::UpdateShape(const Math::Vector3& scale) {
    const Math::Vector3 half = glm::abs(size) * scale * 0.5f;
    // False tells ReadPose() that the size did not change.
    if (_shape && half == _halfExtents) return false;
    _halfExtents = half;
    if (!_shape) {
        // A unit box without margin, scaled: resizing never reallocates, and thin boxes (a
        // leaf is 0.015 thick) keep their true size.
        _shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        _shape->setMargin(0.0f);
    }
    // The base box has sides of 1, so the scaling is the full size, twice the half extents.
    _shape->setLocalScaling(btVector3(half.x * 2.0f, half.y * 2.0f, half.z * 2.0f));
    return true;
}

btCollisionShape* BoxCollider::Shape() const {
    return _shape.get();
}

float BoxCollider::DistanceFromLocalPoint(const Math::Vector3& local) const {
    // Axes on which the point lies within the box count as 0, so a point inside has distance 0.
    const Math::Vector3 outside = glm::max(glm::abs(local) - _halfExtents, Math::Vector3{0.0f});
    return glm::length(outside);
}

Rendering::Bounds BoxCollider::LocalBounds() const {
    return {Math::Vector3{0.0f}, _halfExtents};
}

void BoxCollider::Declare(Data::TypeDeclaration<BoxCollider>& type) {
    type.Base<Collider>()
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Range(0, 10000);
}

}  // namespace Engine::Physics

ENGINE_COMPONENT(Engine::Physics::BoxCollider);
