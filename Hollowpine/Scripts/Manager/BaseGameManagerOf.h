#pragma once
// The game manager base typed by the concrete manager: T::Instance() is the registered
// manager as a T, or null when none is registered or it is of another type.
#include "Hollowpine/Scripts/Manager/BaseGameManager.h"

namespace Hollowpine::Scripts::Manager {

template <class T>
class BaseGameManagerOf : public BaseGameManager {
public:
    static T* Instance() { return dynamic_cast<T*>(BaseGameManager::Instance()); }
};

}  // namespace Hollowpine::Scripts::Manager
