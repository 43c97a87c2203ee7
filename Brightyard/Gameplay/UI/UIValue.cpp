/*
 * Stores an integer and mirrors it to an optional label.
 */
#include "Brightyard/Gameplay/UI/UIValue.h"

#include <string>

#include "Engine/Data/Components.h"
#include "Engine/UI/Text.h"

namespace Brightyard::Gameplay::UI {

void UIValue::SetValue(const int value) {
    // Stored before the label check, so Value() is right even when there is nothing to write to.
    _value = value;
    if (_textObject) _textObject->SetText(std::to_string(value));
}

}  // namespace Brightyard::Gameplay::UI

void Brightyard::Gameplay::UI::UIValue::Declare(Engine::Data::TypeDeclaration<UIValue>& type) {
    type.Field("_textObject", &UIValue::_textObject).State("_value", &UIValue::_value);
}

ENGINE_COMPONENT(Brightyard::Gameplay::UI::UIValue);
