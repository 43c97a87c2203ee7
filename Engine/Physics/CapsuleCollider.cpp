/*
 * Keeps a Bullet capsule matched to the collider's radius, height, axis and scale. UpdateShape()
 * stores the world-sized radius, half segment and axis, and the distance and bounds queries work
 * from those, so it has to run before them.
 */
#include "Engine/Physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "Engine/Data/Components.h"

namespace Engine::Physics {

CapsuleCollider::CapsuleCollider() : Collider(ShapeType::Capsule) {}

CapsuleCollider::~CapsuleCollider() = default;

bool CapsuleCollider::UpdateShape(const Math::Vector3& scale) {
    const int axis = Axis();
    // The remainder picks the other two axes: for axis 2 they are 0 and 1.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    // The lower limit keeps the radius above zero.
    const float worldRadius = std::max(std::abs(radius) * across, 1e-6f);
    // Half the distance between the cap centres. Height 2 and radius 0.5 give 1 - 0.5 = 0.5; a
    // height below the diameter gives 0, which makes a sphere.
    const float halfSegment = std::max(0.0f, std::abs(height) * scale[axis] * 0.5f - worldRadius);
    if (_shape && worldRadius == _radius && halfSegment == _halfSegment && axis == _axis)
        return false;
    _radius = worldRadius;
    _halfSegment = halfSegment;
    _axis = axis;
    // Capsules are few (characters); a new shape on a size change is cheap enough.
    const float segment = halfSegment * 2.0f;
    // Bullet has a separate class for each axis, and its plain capsule stands along y.
    if (axis == 0) {
        _shape = std::make_unique<btCapsuleShapeX>(worldRadius, segment);
    } else if (axis == 2) {
        _shape = std::make_unique<btCapsuleShapeZ>(worldRadius, segment);
    } else {
        _shape = std::make_unique<btCapsuleShape>(worldRadius, segment);
    }
    return true;
}

btCollisionShape* CapsuleCollider::Shape() const {
    return _shape.get();
}

float CapsuleCollider::DistanceFromLocalPoint(const Math::Vector3& local) const {
    Math::Vector3 onSegment{0.0f};
    // The nearest point on the segment between the cap centres; the surface lies one radius away
    // from it.
    onSegment[_axis] = std::clamp(local[_axis], -_halfSegment, _halfSegment);
    return std::max(0.0f, glm::length(local - onSegment) - _radius);
}

Rendering::Bounds CapsuleCollider::LocalBounds() const {
    Math::Vector3 extents{_radius};
    // The caps reach a radius beyond the segment, so the long axis gets both lengths.
    extents[_axis] += _halfSegment;
    return {Math::Vector3{0.0f}, extents};
}

void CapsuleCollider::Declare(Data::TypeDeclaration<CapsuleCollider>& type) {
    type.Base<Collider>()
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Range(0, 10000)
        .Field("height", &CapsuleCollider::height)
        .Range(0, 10000)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace Engine::Physics

ENGINE_COMPONENT(Engine::Physics::CapsuleCollider);
