/*
 * Writes a TransformData pose to a Transform, whole or by a fraction. Both methods get the goal
 * position from TargetPosition and turn the stored Euler angles into a quaternion, then let
 * IsLocal choose whether local or world values are used. Scale stays outside that choice.
 */
#include "Hollowpine/Scripts/Extensions/TransformExtensions.h"

#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"

namespace Hollowpine::Scripts::Extensions {

using Engine::Math::Scalar;
using Engine::Math::Vector3;

namespace {

// The offset is added as a plain vector; its rotation and scale play no part. Data at (1, 0, 0)
// with an offset at (0, 2, 0) gives (1, 2, 0).
Vector3 TargetPosition(const Models::TransformData& data, const Engine::Core::Transform* offset) {
    if (!offset) return data.Position;
    return data.Position + (data.IsLocal ? offset->LocalPosition() : offset->Position());
}

}  // namespace

void TransformExtensions::ApplyTransformData(Engine::Core::Transform& transform,
                                             const Models::TransformData& data,
                                             const Engine::Core::Transform* offset) {
    const Vector3 position = TargetPosition(data, offset);
    const Engine::Math::Quaternion rotation = Engine::Math::Euler(data.Rotation);
    if (data.IsLocal) {
        transform.SetLocalPosition(position);
        transform.SetLocalRotation(rotation);
    } else {
        transform.SetPositionAndRotation(position, rotation);
    }
    transform.SetLocalScale(data.Scale);
}

void TransformExtensions::ApplyTransformDataLerp(Engine::Core::Transform& transform,
                                                 const Models::TransformData& data,
                                                 const float lerpValue,
                                                 const Engine::Core::Transform* offset) {
    const Vector3 position = TargetPosition(data, offset);
    const Engine::Math::Quaternion rotation = Engine::Math::Euler(data.Rotation);
    if (data.IsLocal) {
        // Each call starts from the current value, so repeated calls close in on the goal: from 0
        // towards 10 at 0.25 gives 2.5, then 4.375.
        transform.SetLocalPosition(Scalar::Lerp(transform.LocalPosition(), position, lerpValue));
        transform.SetLocalRotation(Scalar::Slerp(transform.LocalRotation(), rotation, lerpValue));
    } else {
        transform.SetPositionAndRotation(Scalar::Lerp(transform.Position(), position, lerpValue),
                                         Scalar::Slerp(transform.Rotation(), rotation, lerpValue));
    }
    transform.SetLocalScale(Scalar::Lerp(transform.LocalScale(), data.Scale, lerpValue));
}

}  // namespace Hollowpine::Scripts::Extensions
