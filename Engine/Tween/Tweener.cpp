/*
 * Each call looks up the manager alive at that moment and passes it the stored id, so a handle
 * holds no pointer that could dangle. With no manager, setters and Kill do nothing, without
 * logging, and queries answer false or 0. Setters leave the handle itself unchanged and return a
 * copy of it.
 */
#include "Engine/Tween/Tweener.h"

#include "Engine/Tween/TweenManager.h"

namespace Engine::Tween {

bool Tweener::IsActive() const {
    const TweenManager* manager = TweenManager::Instance();
    return manager && manager->IsActive(_id);
}

Tweener Tweener::SetEase(const Ease ease) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->SetEase(_id, ease);
    return *this;
}

Tweener Tweener::SetDelay(const float seconds) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->SetDelay(_id, seconds);
    return *this;
}

Tweener Tweener::SetLoops(const int loops, const LoopType type) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->SetLoops(_id, loops, type);
    return *this;
}

Tweener Tweener::OnComplete(Callback callback) const {
    // Without a manager the callback is destroyed unrun, so code waiting for it gets no signal.
    if (TweenManager* manager = TweenManager::Instance())
        manager->AddOnComplete(_id, std::move(callback));
    return *this;
}

void Tweener::Kill(const bool complete) const {
    if (TweenManager* manager = TweenManager::Instance()) manager->Kill(_id, complete);
}

float Tweener::Duration() const {
    const TweenManager* manager = TweenManager::Instance();
    return manager ? manager->Duration(_id) : 0.0f;
}

}  // namespace Engine::Tween
