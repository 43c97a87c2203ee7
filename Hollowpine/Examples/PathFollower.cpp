/*
 * Keeps one number, the distance along the path, and works out the whole pose from it in Place;
 * OnStart sets it and OnFrame moves it on.
 */
#include "Hollowpine/Examples/PathFollower.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Paths/PathSpline.h"

namespace Hollowpine::Examples {

void PathFollower::OnStart() {
    _distance = startDistance;
    Place();
}

void PathFollower::OnFrame() {
    // Scaled by the frame time, so the pace does not depend on the frame rate; a negative speed
    // rides backwards.
    _distance += speed * Engine::Core::Time::DeltaTime();
    Place();
}

void PathFollower::Place() {
    Engine::Paths::PathSpline* spline = pathSpline.Get();
    if (!spline) return;
    const Engine::Paths::VertexPath& path = spline->Path();
    // On a path of length 10, a distance of 10.5 becomes 0.5 on a loop and 10 on an open path.
    // Storing the result keeps the distance from running past an open end. A loop of zero length
    // is clamped, as it has nothing to wrap around.
    _distance = path.IsClosedLoop() && path.Length() > 0.0f
                    ? Engine::Math::Scalar::Repeat(_distance, path.Length())
                    : Engine::Math::Scalar::Clamp(_distance, 0.0f, path.Length());
    // The path's rotation stands on its side; a quarter turn about forward stands it up.
    GetTransform().SetPositionAndRotation(
        path.GetPointAtDistance(_distance),
        path.GetRotationAtDistance(_distance) *
            Engine::Math::AngleAxis(90.0f, Engine::Math::Forward));
}

void PathFollower::Declare(Engine::Data::TypeDeclaration<PathFollower>& type) {
    type.Field("pathSpline", &PathFollower::pathSpline)
        .Field("speed", &PathFollower::speed)
        .Field("startDistance", &PathFollower::startDistance)
        .State("_distance", &PathFollower::_distance);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::PathFollower);
