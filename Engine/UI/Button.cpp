#include "Engine/UI/Button.h"

namespace Engine::UI {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    // A listener may add listeners; those run from the next click on.
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count; ++i)
        _listeners[i]();
}

}  // namespace Engine::UI
