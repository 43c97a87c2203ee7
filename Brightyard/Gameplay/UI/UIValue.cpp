/*
 * Keeps an integer, writes it to an optional label and pulses an optional animator when the number
 * differs from the last one.
 */
#include "Brightyard/Gameplay/UI/UIValue.h"

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Object.h"
#include "Engine/Data/Components.h"
#include "Engine/UI/Text.h"

namespace Brightyard::Gameplay::UI {

namespace {
constexpr std::uint32_t kScale = Engine::Animation::Animator::StringToHash("Scale");
}

void UIValue::OnCreate() {
    _animator = GetObject().FindComponent<Engine::Animation::Animator>();
}

void UIValue::SetValue(const int value) {
    // Compared before _value is overwritten, or no change would ever be seen.
    const bool changed = value != _value;
    _value = value;
    // Written even when unchanged: a first SetValue(0) puts "0" on the label without a pulse.
    if (_textObject) _textObject->SetText(std::to_string(value));
    if (changed && _animator) _animator->SetTrigger(kScale);
}

}  // namespace Brightyard::Gameplay::UI

void Brightyard::Gameplay::UI::UIValue::Declare(Engine::Data::TypeDeclaration<UIValue>& type) {
    type.Field("_textObject", &UIValue::_textObject)
        .State("_animator", &UIValue::_animator)
        .State("_value", &UIValue::_value);
}

ENGINE_COMPONENT(Brightyard::Gameplay::UI::UIValue);
