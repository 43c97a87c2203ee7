// The animation components as scene files name them, with their fields.
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/CarryPose.h"
#include "Engine/Animation/DisappearFade.h"
#include "Engine/Animation/ScalePulse.h"
#include "Engine/Animation/WalkBob.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/TypeDeclaration.h"

namespace Engine::Animation {

// The speed factor is the one setting taken from data; parameters and the animation list fill up
// at run time, through the setters and as animations bind.
void Animator::Declare(Data::TypeDeclaration<Animator>& type) {
    type.Field("speed", &Animator::speed);
}

// The strings are the keys that scene files use: a member can be renamed freely, but a changed
// string no longer matches the values already stored.
void WalkBob::Declare(Data::TypeDeclaration<WalkBob>& type) {
    type.Field("bobHeight", &WalkBob::bobHeight)
        .Field("stepsPerUnit", &WalkBob::stepsPerUnit)
        .Field("swayDegrees", &WalkBob::swayDegrees)
        .Field("speedThreshold", &WalkBob::speedThreshold)
        .Field("blendSpeed", &WalkBob::blendSpeed)
        .Field("model", &WalkBob::model);
}

// The angles and the blend speed are declared once for both arms.
void CarryPose::Declare(Data::TypeDeclaration<CarryPose>& type) {
    type.Field("leftArm", &CarryPose::leftArm)
        .Field("rightArm", &CarryPose::rightArm)
        .Field("carryDegrees", &CarryPose::carryDegrees)
        .Field("toolDegrees", &CarryPose::toolDegrees)
        .Field("blendSpeed", &CarryPose::blendSpeed);
}

// No range is attached, so the numbers arrive as the scene gives them.
void ScalePulse::Declare(Data::TypeDeclaration<ScalePulse>& type) {
    type.Field("amount", &ScalePulse::amount).Field("duration", &ScalePulse::duration);
}

void DisappearFade::Declare(Data::TypeDeclaration<DisappearFade>& type) {
    type.Field("duration", &DisappearFade::duration)
        .Field("deactivateAtEnd", &DisappearFade::deactivateAtEnd);
}

}  // namespace Engine::Animation

// These lines stand outside the namespace, hence the full names. A component added here needs its
// Declare above as well as its own line.
ENGINE_COMPONENT(Engine::Animation::Animator);
ENGINE_COMPONENT(Engine::Animation::WalkBob);
ENGINE_COMPONENT(Engine::Animation::CarryPose);
ENGINE_COMPONENT(Engine::Animation::ScalePulse);
ENGINE_COMPONENT(Engine::Animation::DisappearFade);
