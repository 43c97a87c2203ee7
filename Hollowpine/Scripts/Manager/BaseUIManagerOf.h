#pragma once
// The UI manager base typed by the concrete manager: T::Instance() is the registered UI
// manager as a T, or null.
#include "Hollowpine/Scripts/Manager/BaseUIManager.h"

namespace Hollowpine::Scripts::Manager {

template <class T>
class BaseUIManagerOf : public BaseUIManager {
public:
    static T* Instance() { return dynamic_cast<T*>(BaseUIManager::Instance()); }
};

}  // namespace Hollowpine::Scripts::Manager
