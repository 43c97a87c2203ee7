#include "Brightyard/Gameplay/LevelCompletedCar.h"

#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Tween/Tweens.h"

namespace Brightyard::Gameplay {

using Engine::Tween::Tweens;

Engine::Tween::TweenHandle LevelCompletedCar::GoWait() {
    GetTransform().SetPosition(startPosition);
    return Tweens::Move(GetTransform(), waitPosition, duration);
}

Engine::Tween::TweenHandle LevelCompletedCar::GoEnd() {
    return Tweens::Move(GetTransform(), endPosition, duration * kDriveOutFactor);
}

void LevelCompletedCar::Declare(Engine::Data::TypeDeclaration<LevelCompletedCar>& type) {
    type.Field("startPosition", &LevelCompletedCar::startPosition)
        .Field("waitPosition", &LevelCompletedCar::waitPosition)
        .Field("endPosition", &LevelCompletedCar::endPosition)
        .Field("duration", &LevelCompletedCar::duration)
        .Range(0.0f, 60.0f);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::LevelCompletedCar);
