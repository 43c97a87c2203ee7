/*
 * Forwards each call on a tween handle to the current TweenManager, which looks the id up on every
 * call. With no manager, IsActive is false, Duration is 0 and the rest do nothing. The settings
 * change the shared record, so each copy of the handle sees them.
 */
#include "Engine/Tween/TweenHandle.h"

#include "Engine/Tween/TweenManager.h"

namespace Engine::Tween {

bool TweenHandle::IsActive() const {
    const TweenManager* manager = TweenManager::Instance();
    return manager && manager->IsActive(_id);
}

TweenHandle TweenHandle::WithEase(const Ease ease) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->WithEase(_id, ease);
    return *this;
}

TweenHandle TweenHandle::WithDelay(const float seconds) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->SetDelay(_id, seconds);
    return *this;
}

// Has no effect on a tween that is already in a sequence, whose layout was fixed when it was
// inserted.
TweenHandle TweenHandle::WithLoops(const int loops, const LoopType type) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->WithLoops(_id, loops, type);
    return *this;
}

TweenHandle TweenHandle::WhenDone(Callback callback) const {
    if (TweenManager* manager = TweenManager::Instance())
        manager->AddOnComplete(_id, std::move(callback));
    return *this;
}

void TweenHandle::Kill(const bool complete) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->Kill(_id, complete);
}

float TweenHandle::Duration() const {
    const TweenManager* manager = TweenManager::Instance();
    return manager ? manager->Duration(_id) : 0.0f;
}

}  // namespace Engine::Tween
