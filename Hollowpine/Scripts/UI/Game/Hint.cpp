#include "Hollowpine/Scripts/UI/Game/Hint.h"

namespace Hollowpine::Scripts::UI::Game {

void Hint::SetText(std::string_view) {}

}  // namespace Hollowpine::Scripts::UI::Game
