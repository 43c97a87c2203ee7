/*
 * Zeroes the carried-item counters after the kit's own set-up, and declares the four references by
 * name to the engine's component data.
 */
#include "Brightyard/Manager/UIManager.h"

#include "Engine/Data/Components.h"

namespace Brightyard::Manager {

void UIManager::OnCreate() {
    BaseUIManager::OnCreate();
    // Pointers to the members avoid copying the references; an unset counter is skipped.
    for (const auto* counter : {&batteryUi, &waterUi, &paintUi}) {
        if (*counter) (*counter)->SetValue(0);
    }
}

}  // namespace Brightyard::Manager

void Brightyard::Manager::UIManager::Declare(Engine::Data::TypeDeclaration<UIManager>& type) {
    type.Base<BaseUIManager>()
        .Field("itemsInspector", &UIManager::itemsInspector)
        .Field("batteryUi", &UIManager::batteryUi)
        .Field("waterUi", &UIManager::waterUi)
        .Field("paintUi", &UIManager::paintUi);
}

ENGINE_COMPONENT(Brightyard::Manager::UIManager);
