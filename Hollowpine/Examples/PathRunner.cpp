#include "Hollowpine/Examples/PathRunner.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"

namespace Hollowpine::Examples {

namespace {

constexpr std::uint32_t kSpeed = Engine::Animation::Animator::StringToHash("Speed");

}  // namespace

void PathRunner::OnCreate() {
    RunnerMovement::OnCreate();
    _animator = GetObject().FindComponent<Engine::Animation::Animator>();
}

void PathRunner::OnPhysicsStep() {
    RunnerMovement::OnPhysicsStep();
    // The nearest point of the path is its end once the runner is there or past it.
    if (IsRunning() && pathSpline && pathTime >= 1.0f) {
        SetIsRunning(false);
        Stop();
    }
}

void PathRunner::OnFirstMove() {
    SetIsRunning(true);
    if (_animator) _animator->SetFloat(kSpeed, Speed());
}

void PathRunner::OnStop() {
    if (_animator) _animator->SetFloat(kSpeed, 0.0f);
}

void PathRunner::Declare(Engine::Data::TypeDeclaration<PathRunner>& type) {
    type.Base<RunnerMovement>();
}

}  // namespace Hollowpine::Examples

ENGINE_COMPONENT(Hollowpine::Examples::PathRunner);
