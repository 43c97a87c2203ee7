/*
 * Passes movement orders to the navigation agent and feeds the agent's velocity back to the
 * animator. Both are looked up in OnCreate, and each call does nothing for a part that is absent.
 */
#include "Brightyard/Gameplay/Worker.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/Navigation/NavigationAgent.h"

namespace Brightyard::Gameplay {

namespace {

constexpr std::uint32_t kSpeedParameter = Engine::Animation::Animator::StringToHash("Speed");

}  // namespace

void Worker::OnCreate() {
    navMeshAgent = GetObject().FindComponent<Engine::Navigation::NavigationAgent>();
    _animator = GetObject().FindComponent<Engine::Animation::Animator>();
}

void Worker::OnAfterFrame() {
    if (_animator) _animator->SetFloat(kSpeedParameter, CurrentSpeed());
}

void Worker::Move(const Engine::Math::Vector3& position) {
    if (navMeshAgent) navMeshAgent->SetDestination(position);
}

// Judges speed alone, not arrival: a worker held up on his way counts as stopped too. Exactly
// kStoppedSpeed still counts as moving.
bool Worker::IsStopped() const {
    return CurrentSpeed() < kStoppedSpeed;
}

void Worker::SetSpeed(const float speed) {
    if (navMeshAgent) navMeshAgent->speed = speed;
}

// The length of the velocity, so direction is lost; without an agent it is 0 and the worker counts
// as stopped.
float Worker::CurrentSpeed() const {
    return navMeshAgent ? glm::length(navMeshAgent->Velocity()) : 0.0f;
}

void Worker::Declare(Engine::Data::TypeDeclaration<Worker>& type) {
    type.Field("navMeshAgent", &Worker::navMeshAgent).State("_animator", &Worker::_animator);
}

}  // namespace Brightyard::Gameplay

ENGINE_COMPONENT(Brightyard::Gameplay::Worker);
