/*
 * Turns hold and step requests into one answer per frame: Next() spends a queued step when there
 * is one.
 */
#include "app/Inspector/FrameHold.h"

namespace Brightyard::App::Inspector {

void FrameHold::SetHeld(const bool held) {
    // Only the change from running to held restarts the count, so further steps keep adding to it.
    if (held && !_held) _stepsTaken = 0;
    _held = held;
    if (!held) _stepsAsked = 0;
}

void FrameHold::RequestStep() {
    SetHeld(true);
    ++_stepsAsked;
}

FrameOverlay::NextFrame FrameHold::Next() {
    if (!_held) return FrameOverlay::NextFrame::Play;
    if (_stepsAsked == 0) return FrameOverlay::NextFrame::Hold;
    --_stepsAsked;
    ++_stepsTaken;
    return FrameOverlay::NextFrame::Step;
}

}  // namespace Brightyard::App::Inspector
