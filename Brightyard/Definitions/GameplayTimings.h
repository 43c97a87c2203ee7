#pragma once
// The pace of the yard's hand-overs, shared by the areas, the build areas, the tool stations
// and the stacks. The game manager names them too, as its own class constants.

namespace Brightyard::Definitions {

struct GameplayTimings {
    // Between single item hand-overs while the player stands in an area or at a station.
    static constexpr float ItemStackWaitTime = 0.05f;
    // Length of a stack item's move, rotate and scale tweens.
    static constexpr float StackAreaAnimationDuration = 0.5f;
};

}  // namespace Brightyard::Definitions
