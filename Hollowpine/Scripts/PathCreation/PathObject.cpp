/*
 * Computes an object's pose from a distance along a path, once at creation and again whenever
 * Place is called. The rotation, if wanted, is settled before the position because the sideways
 * shift depends on it. The position is worked out afresh from the path, so repeated calls do not
 * add up.
 */
#include "Hollowpine/Scripts/PathCreation/PathObject.h"

#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Paths/PathSpline.h"

namespace Hollowpine::Scripts::PathCreation {

using Engine::Math::Vector3;

void PathObject::OnCreate() {
    Place();
}

void PathObject::Place() {
    Engine::Paths::PathSpline* spline = _pathSpline.Get();
    if (!spline) return;
    const Engine::Paths::VertexPath& path = spline->Path();
    Engine::Core::Transform& transform = GetTransform();
    // Turned first, so the sideways shift is along the right axis the object ends up with:
    // the pose that placing it again and again would settle on.
    if (_updateRotation) {
        // The offset is added angle by angle, not applied as a second turn: path angles (0, 90, 0)
        // with offset (0, 0, 90) give (0, 90, 90).
        const Vector3 euler = Engine::Math::EulerAngles(path.GetRotationAtDistance(_distance));
        transform.SetRotation(Engine::Math::Euler(euler + _rotationOffset));
    }
    // Unit length, so _horizontalDistance is a plain distance: point (0, 0, 5), right (1, 0, 0),
    // distance 2 and offset (0, 1, 0) give (2, 1, 5).
    const Vector3 right = glm::normalize(transform.Right());
    transform.SetPosition(path.GetPointAtDistance(_distance) + right * _horizontalDistance +
                          _positionOffset);
}

void PathObject::Declare(Engine::Data::TypeDeclaration<PathObject>& type) {
    type.Field("_pathSpline", &PathObject::_pathSpline)
        .Field("_distance", &PathObject::_distance)
        .Field("_horizontalDistance", &PathObject::_horizontalDistance)
        .Field("_updateRotation", &PathObject::_updateRotation)
        .Field("_positionOffset", &PathObject::_positionOffset)
        .Field("_rotationOffset", &PathObject::_rotationOffset)
        .Field("_enableSnap", &PathObject::_enableSnap)
        .Field("_snapDistance", &PathObject::_snapDistance)
        .Field("_snapHorizontalDistance", &PathObject::_snapHorizontalDistance)
        .Method("Place", &PathObject::Place);
}

}  // namespace Hollowpine::Scripts::PathCreation

ENGINE_COMPONENT(Hollowpine::Scripts::PathCreation::PathObject);
