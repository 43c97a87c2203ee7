#pragma once
// The joystick controller as a game would finish it: the character faces the way it walks
// and its animator's "Speed" follows the body, so a walk animation plays while it moves.
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/Gameplay/Controls/JoystickMovement.h"

namespace Engine::Animation {
class Animator;
}
namespace Engine::Physics {
class Rigidbody;
}

namespace Hollowpine::Examples {

class JoystickWalker : public Scripts::Gameplay::Controls::JoystickMovement {
public:
    static void Declare(Engine::Data::TypeDeclaration<JoystickWalker>& type);

    void OnCreate() override;
    void OnFirstMove() override {}
    void OnMove() override;
    void OnStop() override;

private:
    Engine::Core::Ref<Engine::Animation::Animator> _animator;
    Engine::Core::Ref<Engine::Physics::Rigidbody> _body;
};

}  // namespace Hollowpine::Examples
