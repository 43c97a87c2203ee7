#pragma once
// The runner as a game would finish it: the first touch starts the run, reaching the end of
// the path ends it, and the animator's "Speed" follows the run.
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/Gameplay/Controls/RunnerMovement.h"

namespace Engine::Animation {
class Animator;
}

namespace Hollowpine::Examples {

class PathRunner : public Scripts::Gameplay::Controls::RunnerMovement {
public:
    static void Declare(Engine::Data::TypeDeclaration<PathRunner>& type);

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnFirstMove() override;
    void OnMove() override {}
    void OnStop() override;

private:
    Engine::Core::Ref<Engine::Animation::Animator> _animator;
};

}  // namespace Hollowpine::Examples
