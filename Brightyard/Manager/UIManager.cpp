#include "Brightyard/Manager/UIManager.h"

namespace Brightyard::Manager {

void UIManager::Awake() {
    BaseUIManager::Awake();
    for (const auto* counter : {&batteryUi, &waterUi, &paintUi}) {
        if (*counter) (*counter)->SetValue(0);
    }
}

}  // namespace Brightyard::Manager
