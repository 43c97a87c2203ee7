/*
 * Invokes a button's click event while the button may be used, and registers its fields and Click
 * by name with the data layer.
 */
#include "Engine/UI/Button.h"

#include "Engine/Data/Components.h"

namespace Engine::UI {

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::Declare(Data::TypeDeclaration<Button>& type) {
    type.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Method("Click", &Button::Click);
}

}  // namespace Engine::UI

ENGINE_COMPONENT(Engine::UI::Button);
