#pragma once
// Puts an object into a stored pose, at once or part of the way. Position and rotation go to
// the local or the world pose as the data says; scale is always local. An offset transform
// shifts the position only (by its local position for local data, its world position else).
#include "Hollowpine/Scripts/Models/TransformData.h"

namespace Engine::Core {
class Transform;
}

namespace Hollowpine::Scripts::Extensions {

class TransformExtensions {
public:
    static void ApplyTransformData(Engine::Core::Transform& transform,
                                   const Models::TransformData& data,
                                   const Engine::Core::Transform* offset = nullptr);
    // From the current pose towards the data's by lerpValue, clamped to 0..1.
    static void ApplyTransformDataLerp(Engine::Core::Transform& transform,
                                       const Models::TransformData& data, float lerpValue,
                                       const Engine::Core::Transform* offset = nullptr);
};

}  // namespace Hollowpine::Scripts::Extensions
