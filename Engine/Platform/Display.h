#pragma once
// The display the game shows on. Resolution() is the current mode of the display that holds
// the game's window (the first display while no window is open), in pixels; with no video
// system running (headless runs, tests without a window) there is no display to report.
#include <optional>

#include "Engine/Math/Vectors.h"

namespace Engine::Platform {

class Display {
public:
    static std::optional<Math::IntVector2> Resolution();
};

}  // namespace Engine::Platform
