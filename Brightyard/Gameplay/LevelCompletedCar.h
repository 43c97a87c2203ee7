#pragma once
// The car of the closing scene: it drives from its start to the waiting spot in `duration`
// seconds, where the player and the workers walk to it, then off to its end in half that time.
// Each drive returns its tween, so the caller can act when the car arrives.
#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Tween/TweenHandle.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay {

class LevelCompletedCar : public Engine::Core::Component {
public:
    // The drive out takes this share of the drive in.
    static constexpr float kDriveOutFactor = 0.5f;

    Engine::Math::Vector3 startPosition{0.0f};
    Engine::Math::Vector3 waitPosition{0.0f};
    Engine::Math::Vector3 endPosition{0.0f};
    float duration = 0.0f;

    // Placed at the start at once, then driven to the waiting spot.
    Engine::Tween::TweenHandle GoWait();
    // From wherever it is to the end.
    Engine::Tween::TweenHandle GoEnd();

    static void Declare(Engine::Data::TypeDeclaration<LevelCompletedCar>& type);
};

}  // namespace Brightyard::Gameplay
