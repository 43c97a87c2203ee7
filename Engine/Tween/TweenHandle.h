#pragma once
// A handle to one running tween (a move, a jump, a shake, ...). Handles are small values that
// are safe to keep: once the tween has completed or been killed and its pooled slot is reused,
// the handle reads as inactive and every call on it does nothing. Settings return the handle,
// so calls chain: Tweens::Move(t, end, 1.0f).WithEase(Ease::Linear).WhenDone(done).
// Set the delay and loops before adding a tween to a sequence; the sequence lays it out then.
#include "Engine/Tween/Callback.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Options.h"
#include "Engine/Tween/TweenId.h"

namespace Engine::Tween {

class TweenHandle {
public:
    TweenHandle() = default;

    // Running: not yet completed or killed.
    bool IsActive() const;
    TweenHandle WithEase(Ease ease) const;
    // Seconds before the tween starts; its start value is read when it starts.
    TweenHandle WithDelay(float seconds) const;
    // loops < 0 repeats for ever; completion callbacks run after the last loop.
    TweenHandle WithLoops(int loops, LoopType type = LoopType::Restart) const;
    // Callbacks run in the order attached, once, when the tween completes.
    TweenHandle WhenDone(Callback callback) const;
    // Stops the tween. With complete, it first jumps to its end value and runs its callbacks.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    // One loop's length in seconds, without the delay; 0 when inactive.
    float Duration() const;

    const TweenId& Id() const { return _id; }
    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenManager;
    explicit TweenHandle(const TweenId id) : _id(id) {}
    TweenId _id;
};

}  // namespace Engine::Tween
