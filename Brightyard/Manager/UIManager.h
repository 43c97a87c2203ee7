#pragma once
// The game's UI manager: the kit's panels plus the three counters of carried items, set to 0
// when it is created.
#include "Brightyard/Gameplay/UI/UIValue.h"
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/Manager/BaseUIManagerOf.h"

namespace Engine::Core {
class Object;
}

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Manager {

class UIManager : public Hollowpine::Scripts::Manager::BaseUIManagerOf<UIManager> {
public:
    static void Declare(Engine::Data::TypeDeclaration<UIManager>& type);

    Engine::Core::Ref<Engine::Core::Object> itemsInspector;
    Engine::Core::Ref<Gameplay::UI::UIValue> batteryUi;
    Engine::Core::Ref<Gameplay::UI::UIValue> waterUi;
    Engine::Core::Ref<Gameplay::UI::UIValue> paintUi;

    void OnCreate() override;
};

}  // namespace Brightyard::Manager
