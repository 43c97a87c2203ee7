#pragma once
// The holder of one tile; owners show or hide its object as a whole.
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Brightyard::Gameplay::UI {

class UIStackInspector : public Engine::Core::Component {
public:
    Engine::Core::Ref<UIItem> uiItem;
};

}  // namespace Brightyard::Gameplay::UI
