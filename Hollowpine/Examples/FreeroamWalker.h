#pragma once
// The free-roam controller as a game would finish it: its animator's "Speed" follows the
// agent's speed while the character walks and drops to 0 when it stops.
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/Gameplay/Controls/FreeroamMovement.h"

namespace Engine::Animation {
class Animator;
}
namespace Engine::Navigation {
class NavigationAgent;
}

namespace Hollowpine::Examples {

class FreeroamWalker : public Scripts::Gameplay::Controls::FreeroamMovement {
public:
    static void Declare(Engine::Data::TypeDeclaration<FreeroamWalker>& type);

    void OnCreate() override;
    void OnFirstMove() override {}
    void OnMove() override;
    void OnStop() override;

private:
    Engine::Core::Ref<Engine::Animation::Animator> _animator;
    Engine::Core::Ref<Engine::Navigation::NavigationAgent> _walker;
};

}  // namespace Hollowpine::Examples
