#pragma once
// The panel of a stopped game: shown with the application's pause (Escape, the window losing
// focus or minimised, a phone sending the app away) and hidden when the game goes on. Its
// buttons are bound in data: Resume here, the sound switch on the sound cues, restart on the
// UI manager. The panel starts hidden.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Core {
class Object;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay::UI {

class PausePanel : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<PausePanel>& type);

    Engine::Core::Ref<Engine::Core::Object> panel;

    void OnCreate() override;
    void OnAppPause(bool paused) override;

    // Game time goes on from the frame it stopped at.
    void Resume();

private:
    void Show(bool shown) const;
};

}  // namespace Brightyard::Gameplay::UI
