/*
 * Forwards each call on a sequence handle to the current TweenManager, which holds the timeline
 * under the handle's id. With no manager, IsActive is false, Duration is 0 and the other calls do
 * nothing. The building calls return a copy of the same handle, so a chain goes on even when the
 * manager refused one of them.
 */
#include "Engine/Tween/Sequence.h"

#include "Engine/Tween/TweenManager.h"

namespace Engine::Tween {

bool Sequence::IsActive() const {
    const TweenManager* manager = TweenManager::Instance();
    return manager && manager->IsActive(_id);
}

Sequence Sequence::Append(const TweenHandle& tween) const {
    // The last argument is Insert's join flag: false starts the tween at the sequence's current
    // end, true at the last recorded start.
    if (TweenManager* manager = TweenManager::Instance()) manager->Insert(_id, tween.Id(), false);
    return *this;
}

Sequence Sequence::Append(const Sequence& sequence) const {
    if (TweenManager* manager = TweenManager::Instance())
        manager->Insert(_id, sequence.Id(), false);
    return *this;
}

Sequence Sequence::Join(const TweenHandle& tween) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->Insert(_id, tween.Id(), true);
    return *this;
}

Sequence Sequence::Join(const Sequence& sequence) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->Insert(_id, sequence.Id(), true);
    return *this;
}

Sequence Sequence::AppendWait(const float seconds) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->AppendWait(_id, seconds);
    return *this;
}

// The manager makes the callback a zero-length tween inside the timeline, whereas a WhenDone
// callback waits for the whole sequence.
Sequence Sequence::AppendCall(Callback callback) const {
    if (TweenManager* manager = TweenManager::Instance())
        manager->AppendCall(_id, std::move(callback));
    return *this;
}

Sequence Sequence::WithDelay(const float seconds) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->SetDelay(_id, seconds);
    return *this;
}

Sequence Sequence::WhenDone(Callback callback) const {
    if (TweenManager* manager = TweenManager::Instance())
        manager->AddOnComplete(_id, std::move(callback));
    return *this;
}

void Sequence::Kill(const bool complete) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->Kill(_id, complete);
}

float Sequence::Duration() const {
    const TweenManager* manager = TweenManager::Instance();
    return manager ? manager->Duration(_id) : 0.0f;
}

}  // namespace Engine::Tween
