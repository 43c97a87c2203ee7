#include "Brightyard/Gameplay/UI/UIValue.h"

namespace Brightyard::Gameplay::UI {

void UIValue::SetValue(const int value) {
    _value = value;
}

}  // namespace Brightyard::Gameplay::UI
