/*
 * Passes hint text on to an optional label and declares the hint's fields; text set while there is
 * no label is dropped, not kept for later.
 */
#include "Hollowpine/Scripts/UI/Game/Hint.h"

#include <string>

#include "Engine/Data/Components.h"
#include "Engine/UI/Text.h"

namespace Hollowpine::Scripts::UI::Game {

void Hint::SetText(const std::string_view text) {
    if (_hintText) _hintText->SetText(std::string(text));
}

}  // namespace Hollowpine::Scripts::UI::Game

void Hollowpine::Scripts::UI::Game::Hint::Declare(Engine::Data::TypeDeclaration<Hint>& type) {
    type.Field("showOnlyFirstLevel", &Hint::showOnlyFirstLevel)
        .Field("_hintText", &Hint::_hintText);
}

ENGINE_COMPONENT(Hollowpine::Scripts::UI::Game::Hint);
