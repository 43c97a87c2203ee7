/*
 * Snaps the object to poseA at start, then each frame picks the pose to aim at, poseB first, and
 * moves the object part of the way there.
 */
#include "Hollowpine/Examples/PoseBlend.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Hollowpine/Scripts/Extensions/TransformExtensions.h"

namespace Hollowpine::Examples {

using Scripts::Extensions::TransformExtensions;

void PoseBlend::OnStart() {
    TransformExtensions::ApplyTransformData(GetTransform(), poseA, offset.Get());
}

void PoseBlend::OnFrame() {
    const float dt = Engine::Core::Time::DeltaTime();
    _time += dt;
    // Subtracting keeps the overshoot, so the rhythm does not drift: at 1.5 held, a _time of 1.52
    // carries 0.02 into the next hold.
    if (holdSeconds > 0.0f && _time >= holdSeconds) {
        _time -= holdSeconds;
        _towardsB = !_towardsB;
    }
    // At 3 per second, a 0.02 s frame covers 0.06 of what is left.
    TransformExtensions::ApplyTransformDataLerp(GetTransform(), _towardsB ? poseB : poseA,
                                                blendPerSecond * dt, offset.Get());
}

void PoseBlend::Declare(Engine::Data::TypeDeclaration<PoseBlend>& type) {
    type.Field("poseA", &PoseBlend::poseA)
        .Field("poseB", &PoseBlend::poseB)
        .Field("offset", &PoseBlend::offset)
        .Field("blendPerSecond", &PoseBlend::blendPerSecond)
        .Field("holdSeconds", &PoseBlend::holdSeconds)
        .State("_time", &PoseBlend::_time)
        .State("_towardsB", &PoseBlend::_towardsB);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::PoseBlend);
