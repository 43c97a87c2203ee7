/*
 * Collects animators, through Add or by scanning a scene, and advances the active ones each frame.
 * The _inService flag on the animator lets both routes meet the same one without listing it twice.
 */
#include "Engine/Animation/AnimationService.h"

#include "Engine/Core/Runtime.h"

namespace Engine::Animation {

void AnimationService::Add(Animator& animator) {
    if (animator._inService) return;
    animator._inService = true;
    _animators.emplace_back(&animator);
}

// Animators enabled before the service was added never registered; pick them up once.
void AnimationService::Scan(Core::Scene& scene) {
    for (const auto& object : scene.Objects()) {
        std::vector<Animator*> found;
        object->FindComponents(found);
        for (Animator* animator : found)
            Add(*animator);
    }
    _scanned = true;
}

void AnimationService::SceneLoaded(Core::Scene& scene) {
    Scan(scene);
}

void AnimationService::Animate(const float deltaTime) {
    if (!_scanned && Core::Runtime::Exists()) Scan(Core::Runtime::Instance().ActiveScene());
    for (size_t i = 0; i < _animators.size();) {
        Animator* animator = _animators[i].Get();
        if (!animator) {
            // A dead entry is replaced by the last one and i stays, so the moved entry still runs
            // this frame; list order is not kept.
            _animators[i] = _animators.back();
            _animators.pop_back();
            continue;
        }
        // Inactive animators stay listed, so enabling one again needs no new entry.
        if (animator->IsActiveAndEnabled()) animator->Animate(deltaTime);
        ++i;
    }
}

}  // namespace Engine::Animation
