#pragma once
// Fades a UI subtree out when the trigger "Disappear" is set: the alpha of the object's
// FadeGroup (added if missing) runs to 0 over `duration` seconds; then, with
// deactivateAtEnd, the object is switched off and its alpha restored for the next showing.
#include "Engine/Animation/ProceduralAnimation.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Animation {

class DisappearFade : public ProceduralAnimation {
public:
    static void Declare(Data::TypeDeclaration<DisappearFade>& type);

    float duration = 0.4f;
    bool deactivateAtEnd = true;

    void Animate(Animator& animator, float deltaTime) override;
    bool Playing() const { return _playing; }

private:
    float _time = 0.0f;
    float _startAlpha = 1.0f;
    bool _playing = false;
};

}  // namespace Engine::Animation
