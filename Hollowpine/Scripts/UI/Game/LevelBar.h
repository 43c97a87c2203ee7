#pragma once
// The level label: writing Level shows "LEVEL {0}" in its text when it has one.
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/Interfaces/ILevelBar.h"
#include "Hollowpine/Scripts/UI/UIObject.h"

namespace Engine::UI {
class Text;
}

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::UI::Game {

class LevelBar : public UIObject, public Interfaces::ILevelBar {
public:
    static void Declare(Engine::Data::TypeDeclaration<LevelBar>& type);

    Engine::Core::Ref<Engine::UI::Text> _levelText;  // may be absent

    int Level() const override { return _level; }
    void SetLevel(int level) override;

private:
    int _level = 0;
};

}  // namespace Hollowpine::Scripts::UI::Game
