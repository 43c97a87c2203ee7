/*
 * Registers the group's opacity and raycast switch as named fields; no other behaviour is
 * implemented here.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Data/Components.h"

namespace Engine::UI {

void CanvasGroup::Declare(Data::TypeDeclaration<CanvasGroup>& type) {
    type.Field("alpha", &CanvasGroup::alpha).Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace Engine::UI

ENGINE_COMPONENT(Engine::UI::CanvasGroup);
