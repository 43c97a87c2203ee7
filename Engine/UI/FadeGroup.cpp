#include "Engine/UI/FadeGroup.h"

#include "Engine/Data/Components.h"

namespace Engine::UI {

void FadeGroup::Declare(Data::TypeDeclaration<FadeGroup>& type) {
    type.Field("alpha", &FadeGroup::alpha).Field("blocksRaycasts", &FadeGroup::blocksRaycasts);
}

}  // namespace Engine::UI

ENGINE_COMPONENT(Engine::UI::FadeGroup);
