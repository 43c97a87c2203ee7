#pragma once
// A runner on a path: while IsRunning, each physics step faces the rigid body along the path
// at the point nearest it and sets its ground velocity along the path at Speed. Horizontal
// drags steer it sideways, never further than movementLimitDistance from the path and never
// on a jump of the finger; with type Rotate its visual root turns towards the side it steers
// to. Switching control off ends the drag's steering; the run goes on until IsRunning is
// cleared, which stops the body dead.
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"
#include "Hollowpine/Scripts/Definitions/RunnerMovementType.h"
#include "Hollowpine/Scripts/Gameplay/Controls/Movement.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Paths {
class PathSpline;
}
namespace Engine::Physics {
class Rigidbody;
}

namespace Hollowpine::Scripts::Gameplay::Controls {

class RunnerMovement : public Movement {
public:
    static void Declare(Engine::Data::TypeDeclaration<RunnerMovement>& type);

    // A drag larger than this in one frame is a finger that jumped, not a steer.
    static constexpr float kMaxDrag = 1.25f;
    // Touch pixels per unit of drag.
    static constexpr float kTouchPixelsPerDrag = 50.0f;
    // The root's tilt blends at frame time x speed x this per step.
    static constexpr float kTiltBlendPerSpeed = 1.5f;

    Definitions::RunnerMovementType type = Definitions::RunnerMovementType::Normal;
    float moveSensivity = 0.5f;
    float speed = 0.0f;
    // Kept for scenes that set it: the tilt's blend follows the running speed (see
    // kTiltBlendPerSpeed), as runners tuned with this controller expect.
    float rotateSpeed = 0.5f;
    float maxAngle = 45.0f;
    float movementLimitDistance = 0.0f;
    Engine::Core::Ref<Engine::Paths::PathSpline> pathSpline;
    Engine::Core::Ref<Engine::Core::Transform> _rootTransform;

    // Takes the body, the speed and the root's rest rotation.
    void OnCreate() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    using Movement::Move;
    // Steers sideways by a drag amount, unless the runner is already at the limit on that side
    // or the finger jumped; then Movement::Move.
    void Move(float diffX);
    // Faces the runner along the path at pathTime, standing upright on it.
    void SetRotation();
    // Ground velocity along the path at pathTime, at Speed; the vertical velocity is kept.
    void SetPosition();

    float Speed() const { return _speed; }
    void SetSpeed(const float value) { _speed = value; }
    const Engine::Math::Vector3& RootMainRotation() const { return _rootMainRotation; }
    void SetRootMainRotation(const Engine::Math::Vector3& degrees) { _rootMainRotation = degrees; }
    bool IsTouching() const { return _isTouching; }

    virtual bool IsControlEnabled() const { return _isControlEnabled; }
    virtual void SetIsControlEnabled(bool enabled);
    virtual bool IsRunning() const { return _isRunning; }
    // Clearing it also stops the body.
    virtual void SetIsRunning(bool running);

protected:
    Engine::Core::Ref<Engine::Physics::Rigidbody> rigidbody;
    float fakeRotateAngle = 0.0f;
    float pathTime = 0.0f;
    Engine::Math::Vector3 pathPoint{0.0f};
    float horizontalDistance = 0.0f;

private:
    // The drag since the last frame: a touch's pixels / kTouchPixelsPerDrag, else the mouse's
    // horizontal axis.
    static float DragAmount();

    bool _isRunning = false;
    float _diffX = 0.0f;
    float _speed = 0.0f;
    Engine::Math::Vector3 _rootMainRotation{0.0f};
    bool _isTouching = false;
    bool _isControlEnabled = true;
};

}  // namespace Hollowpine::Scripts::Gameplay::Controls
