/*
 * OnStart hands the rig its target and named state, and OnFrame counts _untilShake down to shake
 * it at steady intervals.
 */
#include "Hollowpine/Examples/CameraRigExample.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Examples/ExampleGameData.h"
#include "Hollowpine/Scripts/Data/CameraStateData.h"
#include "Hollowpine/Scripts/Gameplay/Camera/CameraScript.h"

namespace Hollowpine::Examples {

void CameraRigExample::OnStart() {
    // The first shake comes a full interval after the start, not on the first frame.
    _untilShake = shakeEvery;
    if (!rig) {
        Engine::Platform::Log::Error("{}: no camera rig to drive", GetObject().Path());
        return;
    }
    rig->SetTarget(target.Get());
    const auto data = ExampleGameData::Instance();
    // Missing project data and an unknown name both end as a null state and share the error below.
    const auto state = data ? data->GetCameraState(stateName) : nullptr;
    if (!state)
        Engine::Platform::Log::Error("{}: the project data names no camera state \"{}\"",
                                     GetObject().Path(), stateName);
    rig->SetCameraState(state);
}

void CameraRigExample::OnFrame() {
    if (!rig || shakeEvery <= 0.0f) return;
    _untilShake -= Engine::Core::Time::DeltaTime();
    if (_untilShake > 0.0f) return;
    // Adding the interval keeps the overshoot, so the rhythm does not drift: with shakeEvery at 3,
    // a timer at -0.1 restarts from 2.9. A long frame still gives one shake.
    _untilShake += shakeEvery;
    rig->Shake(shakeDuration, shakeStrength);
}

void CameraRigExample::Declare(Engine::Data::TypeDeclaration<CameraRigExample>& type) {
    type.Field("rig", &CameraRigExample::rig)
        .Field("target", &CameraRigExample::target)
        .Field("stateName", &CameraRigExample::stateName)
        .Field("shakeEvery", &CameraRigExample::shakeEvery)
        .Field("shakeDuration", &CameraRigExample::shakeDuration)
        .Field("shakeStrength", &CameraRigExample::shakeStrength)
        .State("_untilShake", &CameraRigExample::_untilShake);
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::CameraRigExample);
