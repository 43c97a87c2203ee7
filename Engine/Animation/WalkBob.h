#pragma once
// The walk of a character without a skeleton: while the float "Speed" is above a threshold
// the model bobs up (one hop per step) and sways side to side, blending in and out smoothly.
// It moves `model` (a child holding the visuals; the first child when unset) about the pose
// it had when the animation was enabled, never the object that the agent drives.
#include "Engine/Animation/ProceduralAnimation.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Core {
class Object;
}

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Engine::Animation {

class WalkBob : public ProceduralAnimation {
public:
    static void Declare(Data::TypeDeclaration<WalkBob>& type);

    float bobHeight = 0.08f;
    float stepsPerUnit = 1.5f;  // steps per world unit walked
    float swayDegrees = 4.0f;
    float speedThreshold = 0.1f;
    float blendSpeed = 8.0f;  // weight change per second
    Core::Ref<Core::Object> model;

    void OnEnable() override;
    void Animate(Animator& animator, float deltaTime) override;
    float Weight() const { return _weight; }

private:
    Core::Ref<Core::Object> _model;
    Math::Vector3 _restPosition{0.0f};
    Math::Quaternion _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float _phase = 0.0f;
    float _weight = 0.0f;
};

}  // namespace Engine::Animation
