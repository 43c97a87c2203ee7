#pragma once
// Something the windowed loop draws over each finished frame, in the same window, before the
// swap (the inspector). It sees the window's events first and may hold the game still between
// frames, letting single frames through. The loop knows only this; what draws it lives in a
// library of its own that only the windowed game links.
#include <SDL.h>

namespace Brightyard::App {

class FrameOverlay {
public:
    // How the loop runs the coming frame.
    enum class NextFrame {
        Play,  // as usual
        Hold,  // the game stands still: no frame runs, the last one is drawn again
        Step,  // one frame of 1/60 s while held
    };

    virtual ~FrameOverlay() = default;

    // Sees every event first; true when it was the overlay's own (its key, input over its
    // panels) and the game must not see it.
    virtual bool TakeEvent(const SDL_Event& event) = 0;
    // Asked once per frame, before the game's frame.
    virtual NextFrame Next() = 0;
    // After the game's frame is drawn; `realSeconds` is the real time the frame took.
    virtual void Draw(double realSeconds) = 0;
    // Frees its graphics objects while the window's context is still there.
    virtual void Close() = 0;
};

}  // namespace Brightyard::App
