#pragma once
// The how-to-play hint. The level start shows it at level 1 when showOnlyFirstLevel is set;
// otherwise its visibility is whatever the scene gives it.
#include <string_view>

#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/UI/UIObject.h"

namespace Engine::UI {
class Text;
}

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::UI::Game {

class Hint : public UIObject {
public:
    static void Declare(Engine::Data::TypeDeclaration<Hint>& type);

    bool showOnlyFirstLevel = false;
    Engine::Core::Ref<Engine::UI::Text> _hintText;  // may be absent

    // Writes into the label when there is one.
    void SetText(std::string_view text);
};

}  // namespace Hollowpine::Scripts::UI::Game
