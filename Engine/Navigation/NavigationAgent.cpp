/*
 * Keeps what game code asks of a walking agent and leaves the walking itself to the navigation
 * world. The setters mostly raise or lower flags, which the world reads when it next steers the
 * agent and lowers again when a motion ends. Enabling registers the agent and disabling removes
 * it; the world sets and clears _world as it does so, and a null _world means the agent is not
 * registered.
 */
#include "Engine/Navigation/NavigationAgent.h"

#include <limits>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Platform/Log.h"

namespace Engine::Navigation {

void NavigationAgent::OnEnable() {
    NavigationWorld* world =
        Core::Runtime::Exists() ? Core::Runtime::Instance().GetService<NavigationWorld>() : nullptr;
    if (!world) {
        if (!_warned)
            Platform::Log::Warning("No navigation world: agent on \"{}\" does not move",
                                   GetObject().Path());
        _warned = true;
        return;
    }
    world->Add(*this);
}

void NavigationAgent::OnDisable() {
    if (_world) _world->Remove(*this);
    _velocity = _imposedVelocity = Math::Vector3{0.0f};
    _imposed = _imposedInStep = _imposedFresh = false;
    _hasDestination = _targetRequested = false;  // an agent switched off forgets its path
}

void NavigationAgent::SetVelocity(const Math::Vector3& velocity) {
    _imposedVelocity = velocity;
    _velocity = velocity;
    _imposed = true;
    // The two flags rise together: the next PhysicsStep only lowers _imposedFresh, and the one
    // after, finding it low, ends the velocity unless it was set again.
    if (Core::Time::InFixedStep()) _imposedInStep = _imposedFresh = true;
}

bool NavigationAgent::SetDestination(const Math::Vector3& destination) {
    _destination = destination;
    _hasDestination = true;
    // Steer looks at an imposed velocity first, so a leftover one would keep the agent from its
    // new destination.
    _imposed = _imposedInStep = _imposedFresh = false;
    if (!_world) return false;
    if (!_world->RequestDestination(*this)) {
        // Refused by the mesh: forgetting it keeps HasPath from reporting a walk that cannot
        // start.
        _hasDestination = false;
        return false;
    }
    return true;
}

bool NavigationAgent::PathPending() const {
    return _world && _world->PathPending(*this);
}

float NavigationAgent::RemainingDistance() const {
    return _world ? _world->RemainingDistance(*this) : 0.0f;
}

void NavigationAgent::ResetPath() {
    // The velocity is left alone, so the agent brakes in the coming frames instead of halting at
    // once.
    _hasDestination = false;
    _targetRequested = false;
}

void NavigationAgent::SetIsStopped(bool stopped) {
    if (_isStopped == stopped) return;
    _isStopped = stopped;
    _targetRequested = false;  // going again asks for the path anew
}

bool NavigationAgent::Warp(const Math::Vector3& position) {
    _hasDestination = false;
    _targetRequested = false;
    if (!_world) return false;
    return _world->Warp(*this, position);
}

void NavigationAgent::Declare(Data::TypeDeclaration<NavigationAgent>& type) {
    type.Field("speed", &NavigationAgent::speed)
        .Range(kSlowestSpeed, kFastestSpeed)
        .Field("acceleration", &NavigationAgent::acceleration)
        .Range(kSlowestSpeed, kFastestAcceleration)
        .Field("angularSpeed", &NavigationAgent::angularSpeed)
        .Range(0, std::numeric_limits<double>::max())  // the float's own range caps it
        .Field("stoppingDistance", &NavigationAgent::stoppingDistance)
        .Range(0, kMaxStoppingDistance)
        .Field("radius", &NavigationAgent::radius)
        .Range(0, kMaxRadius)
        .Field("height", &NavigationAgent::height)
        .Range(0, kMaxHeight)
        .Field("obstacleAvoidance", &NavigationAgent::obstacleAvoidance)
        .State("_velocity", &NavigationAgent::_velocity)
        .State("_destination", &NavigationAgent::_destination)
        .State("_hasDestination", &NavigationAgent::_hasDestination)
        .State("_isStopped", &NavigationAgent::_isStopped);
}

}  // namespace Engine::Navigation

ENGINE_COMPONENT(Engine::Navigation::NavigationAgent);
