#pragma once
// A character that walks on the navigation mesh and never leaves it. Each frame, after OnFrame
// and routines, it moves by one of, in this order:
//   an imposed velocity (SetVelocity): followed at once, sliding along the mesh's edges; it
//     holds for the frame it was set in, or, set inside physics steps, until a step passes
//     without it;
//   a destination (SetDestination): walked to along a path at `speed`, speeding up and
//     braking by `acceleration`, around obstacles and (with obstacleAvoidance) other agents;
//   otherwise it slows down by `acceleration` until it stands.
// It turns its object towards its motion at `angularSpeed` degrees per second (0: never;
// the largest float: at once). The object's position follows the agent; moving the transform
// from outside warps the agent there. Switched off (or hidden), it forgets its path.
#include <limits>

#include "Engine/Core/Component.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}  // namespace Engine::Data

namespace Engine::Navigation {

class NavigationWorld;

class NavigationAgent : public Core::Component {
public:
    static constexpr float kInstantTurn = std::numeric_limits<float>::max();
    // The widest and tallest agent the navigation world takes.
    static constexpr float kMaxRadius = 2.0f;
    static constexpr float kMaxHeight = 20.0f;
    // Metres per second (and per second squared): an agent slower than this, or one that takes
    // minutes to get going, never gets anywhere a scene needs it; one faster skips the mesh.
    static constexpr float kSlowestSpeed = 0.5f;
    static constexpr float kFastestSpeed = 100.0f;
    static constexpr float kFastestAcceleration = 10000.0f;
    // An agent stopping farther from its destination than this never reaches it.
    static constexpr float kMaxStoppingDistance = 10.0f;

    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    bool obstacleAvoidance = true;

    static void Declare(Data::TypeDeclaration<NavigationAgent>& type);

    const Math::Vector3& Velocity() const { return _velocity; }
    void SetVelocity(const Math::Vector3& velocity);

    // False when no mesh point lies near `destination`.
    bool SetDestination(const Math::Vector3& destination);
    const Math::Vector3& Destination() const { return _destination; }
    // A destination is set and not reached yet.
    bool HasPath() const { return _hasDestination; }
    bool PathPending() const;
    // Along the path to the destination; 0 without one.
    float RemainingDistance() const;
    void ResetPath();
    // Paused on its path: it brakes and waits until set going again.
    bool IsStopped() const { return _isStopped; }
    void SetIsStopped(bool stopped);
    // Jumps to the mesh point nearest `position`, dropping the path; false off the mesh.
    bool Warp(const Math::Vector3& position);
    bool IsOnNavMesh() const { return _crowdIndex >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationWorld;

    NavigationWorld* _world = nullptr;
    int _crowdIndex = -1;
    Math::Vector3 _velocity{0.0f};
    Math::Vector3 _imposedVelocity{0.0f};
    Math::Vector3 _destination{0.0f};
    Math::Vector3 _lastPosition{0.0f};
    bool _imposed = false;
    bool _imposedInStep = false;  // set inside a physics step: lasts until a step without it
    bool _imposedFresh = false;
    bool _hasDestination = false;
    bool _targetRequested = false;
    bool _isStopped = false;
    bool _warned = false;
    // Parameters last given to the crowd.
    float _sentSpeed = -1.0f, _sentAcceleration = -1.0f, _sentRadius = -1.0f, _sentHeight = -1.0f;
    bool _sentAvoidance = false;
};

}  // namespace Engine::Navigation
