#pragma once
// One thing a runner told the input layer, as it was told: the unit that a session record
// keeps and a replay feeds back through Input::Feed.
#include <cstdint>

#include "Engine/Math/Vectors.h"

namespace Engine::Input {

// The keys the game reads. Arrows and WASD steer; Escape stops and resumes the game.
enum class Key : std::uint8_t { Left, Right, Up, Down, A, D, W, S, Escape, Count };

struct InputEvent {
    enum class Kind : std::uint8_t { MouseMove, MouseButton, Touch, Key, Stick, Screen };
    Kind kind = Kind::MouseMove;
    // The mouse button, the finger, the key (as its number) or, for Screen, the width.
    int code = 0;
    // The button or key held; for a touch, its phase (as its number); for Screen, the height.
    int state = 0;
    // Pixels for the pointer; the stick's two axes, each -1 to 1, right and up positive.
    Math::Vector2 position{0.0f};
};

}  // namespace Engine::Input
