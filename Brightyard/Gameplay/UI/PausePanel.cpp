/*
 * Switches one panel object on and off with the application's pause, starting from hidden.
 */
#include "Brightyard/Gameplay/UI/PausePanel.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Data/Components.h"

namespace Brightyard::Gameplay::UI {

void PausePanel::OnCreate() {
    Show(false);
}

void PausePanel::OnAppPause(const bool paused) {
    Show(paused);
}

// Only ends the pause; the panel itself is left to OnAppPause(false).
void PausePanel::Resume() {
    Engine::Core::Runtime::Instance().Pause(false);
}

void PausePanel::Show(const bool shown) const {
    // An unset panel is skipped, so the pause callbacks work without one.
    if (Engine::Core::Object* shownPanel = panel.Get()) shownPanel->SetActive(shown);
}

}  // namespace Brightyard::Gameplay::UI

void Brightyard::Gameplay::UI::PausePanel::Declare(
    Engine::Data::TypeDeclaration<PausePanel>& type) {
    type.Field("panel", &PausePanel::panel).Method("Resume", &PausePanel::Resume);
}

ENGINE_COMPONENT(Brightyard::Gameplay::UI::PausePanel);
