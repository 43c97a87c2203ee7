/*
 * Holds an agent's requests as flags and vectors and registers it with the NavigationWorld, a
 * friend class that can read and write them directly. OnEnable adds the agent and OnDisable
 * removes it; in between, the setters record what is wanted and pass path queries and warps on to
 * the world.
 */
#include "Engine/Navigation/NavMeshAgent.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Platform/Log.h"

namespace Engine::Navigation {

void NavMeshAgent::OnEnable() {
    NavigationWorld* world =
        Core::Runtime::Exists() ? Core::Runtime::Instance().GetService<NavigationWorld>() : nullptr;
    if (!world) {
        // Warns once per agent, however often it is enabled again.
        if (!_warned)
            Platform::Log::Warning("No navigation world: agent on \"{}\" does not move",
                                   GetObject().Path());
        _warned = true;
        return;
    }
    world->Add(*this);
}

void NavMeshAgent::OnDisable() {
    if (_world) _world->Remove(*this);
    // The imposed velocity and its flags go too, so nothing from before carries over when the
    // agent is enabled again.
    _velocity = _imposedVelocity = Math::Vector3{0.0f};
    _imposed = _imposedInStep = _imposedFresh = false;
    _hasDestination = _targetRequested = false;  // an agent switched off forgets its path
}

void NavMeshAgent::SetVelocity(const Math::Vector3& velocity) {
    _imposedVelocity = velocity;
    _velocity = velocity;
    _imposed = true;
    // Inside a physics step the velocity must outlast the frame, so two more flags mark it as set
    // by a step.
    if (Core::Time::InFixedStep()) _imposedInStep = _imposedFresh = true;
}

bool NavMeshAgent::SetDestination(const Math::Vector3& destination) {
    _destination = destination;
    _hasDestination = true;
    // An imposed velocity takes precedence over a path, so it is dropped for the new destination
    // to take effect.
    _imposed = _imposedInStep = _imposedFresh = false;
    if (!_world) return false;
    // The call passes only the agent, so _destination has to be stored before it.
    if (!_world->RequestDestination(*this)) {
        _hasDestination = false;
        return false;
    }
    return true;
}

bool NavMeshAgent::PathPending() const {
    return _world && _world->PathPending(*this);
}

float NavMeshAgent::RemainingDistance() const {
    return _world ? _world->RemainingDistance(*this) : 0.0f;
}

void NavMeshAgent::ResetPath() {
    _hasDestination = false;
    _targetRequested = false;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    // Setting the same state again must not clear _targetRequested, or a call every frame would
    // keep asking for the path.
    if (_isStopped == stopped) return;
    _isStopped = stopped;
    _targetRequested = false;  // going again asks for the path anew
}

bool NavMeshAgent::Warp(const Math::Vector3& position) {
    _hasDestination = false;
    _targetRequested = false;
    if (!_world) return false;
    return _world->Warp(*this, position);
}

void NavMeshAgent::Declare(Data::TypeDeclaration<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::speed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Range(0, kMaxRadius)
        .Field("height", &NavMeshAgent::height)
        .Range(0, kMaxHeight)
        .Field("obstacleAvoidance", &NavMeshAgent::obstacleAvoidance)
        .State("_velocity", &NavMeshAgent::_velocity)
        .State("_destination", &NavMeshAgent::_destination)
        .State("_hasDestination", &NavMeshAgent::_hasDestination)
        .State("_isStopped", &NavMeshAgent::_isStopped);
}

}  // namespace Engine::Navigation

ENGINE_COMPONENT(Engine::Navigation::NavMeshAgent);
