/*
 * Moves a car between three set positions with tweens and seats riders by making them its
 * children. Being a child is what carries a rider along, so Board has to come before GoEnd for him
 * to leave with the car. The seat is chosen from _boarded, which counts riders since the component
 * was last enabled.
 */
#include "Brightyard/Gameplay/LevelCompletedCar.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Navigation/NavigationAgent.h"
#include "Engine/Tween/Tweens.h"

namespace Brightyard::Gameplay {

using Engine::Tween::Tweens;

// The whole crew finds room among the car's children without its list growing in play.
void LevelCompletedCar::OnPrepare() {
    Engine::Core::Transform& self = GetTransform();
    // Adds one place per seat to the children already there; a crew larger than the seats is not
    // allowed for.
    self.ReserveChildren(self.ChildCount() + seats.size());
}

void LevelCompletedCar::OnEnable() {
    // Only the count restarts; riders still parented to the car stay on it.
    _boarded = 0;
}

Engine::Tween::TweenHandle LevelCompletedCar::GoWait() {
    GetTransform().SetPosition(startPosition);
    return Tweens::Move(GetTransform(), waitPosition, duration);
}

Engine::Tween::TweenHandle LevelCompletedCar::GoEnd() {
    return Tweens::Move(GetTransform(), endPosition, duration * kDriveOutFactor);
}

Engine::Tween::TweenHandle LevelCompletedCar::Board(Engine::Core::Transform& rider) {
    // An agent left on would pull him back onto the navigation mesh every frame.
    if (auto* agent = rider.GetObject().FindComponent<Engine::Navigation::NavigationAgent>())
        agent->SetEnabled(false);
    // Done before the tweens start, because the seat, the rotation and the scale below are all
    // local to the car.
    rider.SetParent(&GetTransform(), true);
    // The remainder wraps the count round the seats: with 3 seats the fourth rider has _boarded 3
    // and gets seat 0 again. An empty list is handled apart, as a remainder by zero is undefined,
    // and seats the rider at the car's origin.
    const Engine::Math::Vector3 seat = seats.empty()
                                           ? Engine::Math::Vector3{0.0f}
                                           : seats[static_cast<size_t>(_boarded) % seats.size()];
    ++_boarded;
    Tweens::LocalRotate(rider, seatRotation, boardDuration);
    // Relative to the rider's local scale under the car: 1.2 with a seatScale of 0.5 ends at 0.6.
    Tweens::Scale(rider, rider.LocalScale() * seatScale, boardDuration)
        .WithEase(Engine::Tween::Ease::OutQuad);
    // All three tweens are given boardDuration, so a caller can wait on the jump alone.
    return Tweens::LocalJump(rider, seat, boardJumpHeight, 1, boardDuration);
}

// Looks at the direct parent only, so something nested deeper below a rider does not count.
bool LevelCompletedCar::Carries(const Engine::Core::Transform& rider) const {
    return rider.Parent() == &GetTransform();
}

void LevelCompletedCar::Declare(Engine::Data::TypeDeclaration<LevelCompletedCar>& type) {
    // Each Range belongs to the Field just before it. The lower bound of seatScale is above zero
    // so that a rider is not shrunk to nothing.
    type.Field("startPosition", &LevelCompletedCar::startPosition)
        .Field("waitPosition", &LevelCompletedCar::waitPosition)
        .Field("endPosition", &LevelCompletedCar::endPosition)
        .Field("duration", &LevelCompletedCar::duration)
        .Range(0.0f, 60.0f)
        .Field("seats", &LevelCompletedCar::seats)
        .Field("seatRotation", &LevelCompletedCar::seatRotation)
        .Field("seatScale", &LevelCompletedCar::seatScale)
        .Range(0.01f, 10.0f)
        .Field("boardDuration", &LevelCompletedCar::boardDuration)
        .Range(0.0f, 10.0f)
        .Field("boardJumpHeight", &LevelCompletedCar::boardJumpHeight)
        .Range(0.0f, 10.0f)
        .State("_boarded", &LevelCompletedCar::_boarded);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::LevelCompletedCar);
