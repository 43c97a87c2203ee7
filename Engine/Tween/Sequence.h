#pragma once
// A handle to a timeline of tweens. Append places a tween at the current end of the sequence;
// Join runs it beside the last appended one, from the same moment; the sequence lasts until its
// latest tween ends, then runs its own completion callbacks. Tweens in a sequence are driven by
// it alone. A sequence takes new tweens only until it starts (its first step). Like TweenHandle,
// the handle stays safe once the sequence is gone.
#include "Engine/Tween/TweenHandle.h"

namespace Engine::Tween {

class Sequence {
public:
    Sequence() = default;

    bool IsActive() const;
    Sequence Append(const TweenHandle& tween) const;
    Sequence Append(const Sequence& sequence) const;
    Sequence Join(const TweenHandle& tween) const;
    Sequence Join(const Sequence& sequence) const;
    Sequence AppendWait(float seconds) const;
    // Runs the callback when the sequence reaches its current end.
    Sequence AppendCall(Callback callback) const;
    Sequence WithDelay(float seconds) const;
    Sequence WhenDone(Callback callback) const;
    // With complete, every tween in it jumps to its end (callbacks in timeline order), then
    // the sequence's own callbacks run.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    float Duration() const;

    const TweenId& Id() const { return _id; }
    bool operator==(const Sequence&) const = default;

private:
    friend class TweenManager;
    explicit Sequence(const TweenId id) : _id(id) {}
    TweenId _id;
};

}  // namespace Engine::Tween
