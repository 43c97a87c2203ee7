/*
 * Registers uiItem as a declared field under its own name, and the class as an engine component.
 */
#include "Brightyard/Gameplay/UI/UIStackInspector.h"

#include "Engine/Data/Components.h"

namespace Brightyard::Gameplay::UI {

void UIStackInspector::Declare(Engine::Data::TypeDeclaration<UIStackInspector>& type) {
    type.Field("uiItem", &UIStackInspector::uiItem);
}

}  // namespace Brightyard::Gameplay::UI

ENGINE_COMPONENT(Brightyard::Gameplay::UI::UIStackInspector);
