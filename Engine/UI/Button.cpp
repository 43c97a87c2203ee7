#include "Engine/UI/Button.h"

namespace Engine::UI {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace Engine::UI
