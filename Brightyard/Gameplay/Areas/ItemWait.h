#pragma once
// The pace at which the trigger areas move items one at a time while the player stays in them:
// each keeps a countdown that starts at ItemStackWaitTime and runs only on the frames the
// area would move an item.
namespace Brightyard::Gameplay::Areas {

// Counts `time` down by this frame; true on the frame it runs out, when it starts over at
// ItemStackWaitTime. A countdown already at zero or below never runs out again.
bool ItemWaitElapsed(float& time);

}  // namespace Brightyard::Gameplay::Areas
