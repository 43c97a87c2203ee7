#pragma once
// Runs every live Animator's procedural animations once per frame, in the services'
// animation step (after routines, with the scaled frame time).
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"

namespace Engine::Animation {

class AnimationService : public Core::Service {
public:
    void SceneLoaded(Core::Scene& scene) override;
    void Animate(float deltaTime) override;
    void Add(Animator& animator);
    size_t AnimatorCount() const { return _animators.size(); }

private:
    void Scan(Core::Scene& scene);
    std::vector<Core::Ref<Animator>> _animators;
    bool _scanned = false;
};

}  // namespace Engine::Animation
