#pragma once
// The holder of one tile; owners show or hide its object as a whole.
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay::UI {

class UIStackInspector : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<UIStackInspector>& type);

    Engine::Core::Ref<UIItem> uiItem;
};

}  // namespace Brightyard::Gameplay::UI
