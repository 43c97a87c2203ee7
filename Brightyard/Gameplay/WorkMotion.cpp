/*
 * Turns and slides a part from frame to frame while IsWorking allows it. The slide keeps one
 * distance, _travel, and places the part from the rest position taken in OnCreate, whereas the
 * spin builds on the current rotation.
 */
#include "Brightyard/Gameplay/WorkMotion.h"

#include <cmath>

#include "Brightyard/Gameplay/Base/Producer.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"

namespace Brightyard::Gameplay {

void WorkMotion::OnCreate() {
    _restPosition = GetTransform().LocalPosition();
    // A phase of 0.25 with a slideLength of 2 starts the part 0.5 units along.
    _travel = slidePhase * slideLength;
    if (slideLength > 0.0f)
        GetTransform().SetLocalPosition(_restPosition + glm::normalize(slide) * _travel);
}

bool WorkMotion::IsWorking() const {
    const Base::Producer* machine = producer.Get();
    // A producer with no production time left stops the part whatever the driver does; with no
    // producer the driver alone decides.
    if (machine && machine->ProduceTime() <= 0.0f) return false;
    const Engine::Core::Object* figure = driver.Get();
    return !figure || figure->ActiveInHierarchy();
}

void WorkMotion::OnFrame() {
    if (!IsWorking()) return;
    const float dt = Engine::Core::Time::DeltaTime();
    Engine::Core::Transform& transform = GetTransform();
    if (spin != Engine::Math::Vector3{0.0f})
        transform.SetLocalRotation(transform.LocalRotation() * Engine::Math::Euler(spin * dt));
    const float speed = glm::length(slide);
    // Keeps zero out of both the fmod and the division by speed below.
    if (slideLength <= 0.0f || speed <= 0.0f) return;
    // The overshoot is carried over: from 1.9, a speed of 3 for 0.1 s gives 2.2, which wraps to
    // 0.2 at a length of 2.
    _travel = std::fmod(_travel + speed * dt, slideLength);
    transform.SetLocalPosition(_restPosition + slide / speed * _travel);
}

void WorkMotion::Declare(Engine::Data::TypeDeclaration<WorkMotion>& type) {
    type.Field("producer", &WorkMotion::producer)
        .Field("driver", &WorkMotion::driver)
        .Field("spin", &WorkMotion::spin)
        .Field("slide", &WorkMotion::slide)
        .Field("slideLength", &WorkMotion::slideLength)
        .Range(0, 20)
        .Field("slidePhase", &WorkMotion::slidePhase)
        .Range(0, 1)
        .State("_travel", &WorkMotion::_travel);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::WorkMotion);
