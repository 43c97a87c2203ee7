#pragma once
// The car of the closing scene: it drives from its start to the waiting spot in `duration`
// seconds, where the player and the workers walk to it, then off to its end in half that time.
// Each drive returns its tween, so the caller can act when the car arrives.
// The crew rides on it in sight: a boarding rider becomes a child of the car and settles, shrunk
// to `seatScale` of his size, on the next of the car's `seats` (local points; a crew larger than
// the seats shares them) with a hop of `boardJumpHeight`, facing `seatRotation`, in
// `boardDuration` seconds.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Tween/TweenHandle.h"

namespace Engine::Core {
class Transform;
}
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
    std::vector<Engine::Math::Vector3> seats;
    Engine::Math::Vector3 seatRotation{0.0f};  // Euler degrees, in the car's frame
    float seatScale = 1.0f;
    float boardDuration = 0.0f;
    float boardJumpHeight = 0.0f;  // the hop up onto the seat, in the car's units

    // Placed at the start at once, then driven to the waiting spot.
    Engine::Tween::TweenHandle GoWait();
    // From wherever it is to the end.
    Engine::Tween::TweenHandle GoEnd();
    // Takes `rider` on at the next seat; returns the settling tween (the others join it).
    // Navigation agents on the rider are switched off: the car carries him from now on.
    Engine::Tween::TweenHandle Board(Engine::Core::Transform& rider);
    bool Carries(const Engine::Core::Transform& rider) const;
    int Boarded() const { return _boarded; }

    void OnPrepare() override;
    void OnEnable() override;

    static void Declare(Engine::Data::TypeDeclaration<LevelCompletedCar>& type);

private:
    int _boarded = 0;
};

}  // namespace Brightyard::Gameplay
