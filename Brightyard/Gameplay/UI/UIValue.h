#pragma once
// An integer counter shown as text. Without a label it keeps counting silently. A change of
// value pulses it through the "Scale" trigger of an animator on its object, when there is one.
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/UI/UIObject.h"

namespace Engine::UI {
class Text;
}
namespace Engine::Animation {
class Animator;
}

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Gameplay::UI {

class UIValue : public Hollowpine::Scripts::UI::UIObject {
public:
    static void Declare(Engine::Data::TypeDeclaration<UIValue>& type);

    Engine::Core::Ref<Engine::UI::Text> _textObject;  // may be absent

    int Value() const { return _value; }
    void SetValue(int value);

    void OnCreate() override;

private:
    Engine::Core::Ref<Engine::Animation::Animator> _animator;
    int _value = 0;
};

}  // namespace Brightyard::Gameplay::UI
