#pragma once
// A small animation computed from the parameters of the nearest Animator on its object or
// above it. It joins that animator when enabled and leaves it when disabled.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Animation {

class Animator;

class ProceduralAnimation : public Core::Component {
public:
    // Mutable: animations consume the triggers they act on.
    virtual void Animate(Animator& animator, float deltaTime) = 0;

    // Joins the animator unless it already follows one.
    void Bind(Animator& animator);
    void OnEnable() override;
    void OnDisable() override;

protected:
    Core::Ref<Animator> _animator;
};

}  // namespace Engine::Animation
