/*
 * Stores the level number and writes it into an optional label.
 */
#include "Hollowpine/Scripts/UI/Game/LevelBar.h"

#include <fmt/format.h>

#include "Engine/Data/Components.h"
#include "Engine/UI/Text.h"

namespace Hollowpine::Scripts::UI::Game {

void LevelBar::SetLevel(const int level) {
    // Stored before the label is checked, so Level() is right even without one. The label is
    // written only here: 7 shows "LEVEL 7".
    _level = level;
    if (_levelText) _levelText->SetText(fmt::format("LEVEL {0}", level));
}

void LevelBar::Declare(Engine::Data::TypeDeclaration<LevelBar>& type) {
    type.Field("_levelText", &LevelBar::_levelText).State("_level", &LevelBar::_level);
}

}  // namespace Hollowpine::Scripts::UI::Game

ENGINE_COMPONENT(Hollowpine::Scripts::UI::Game::LevelBar);
