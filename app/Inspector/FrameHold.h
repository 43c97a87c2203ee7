#pragma once
// The inspector's hold on the game: while held no frame runs, and each step asked for lets
// exactly one frame through. Letting go plays on from the same frame.
#include "app/FrameOverlay.h"

namespace Brightyard::App::Inspector {

class FrameHold {
public:
    bool Held() const { return _held; }
    // Letting go drops the steps not yet taken.
    void SetHeld(bool held);
    // Holds the game if it runs, and lets one more frame through.
    void RequestStep();
    // How the coming frame runs; a frame let through is taken by this call.
    FrameOverlay::NextFrame Next();
    // Frames let through since the game was last held from running.
    long StepsTaken() const { return _stepsTaken; }

private:
    bool _held = false;
    int _stepsAsked = 0;
    long _stepsTaken = 0;
};

}  // namespace Brightyard::App::Inspector
