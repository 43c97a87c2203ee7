#pragma once
// A short pulse of the object's scale when the trigger "Scale" is set: up by `amount` and
// back over `duration` seconds, ending exactly on the scale it had when enabled. A new
// trigger mid-pulse restarts it.
#include "Engine/Animation/ProceduralAnimation.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Animation {

class ScalePulse : public ProceduralAnimation {
public:
    static void Declare(Data::TypeDeclaration<ScalePulse>& type);

    float amount = 0.2f;
    float duration = 0.3f;

    void OnEnable() override;
    void OnDisable() override;
    void Animate(Animator& animator, float deltaTime) override;
    bool Playing() const { return _playing; }

private:
    Math::Vector3 _rest{1.0f};
    float _time = 0.0f;
    bool _playing = false;
};

}  // namespace Engine::Animation
