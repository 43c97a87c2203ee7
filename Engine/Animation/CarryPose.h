#pragma once
// The arms of a character without a skeleton, from three bools: "HasItem" raises both arms
// to hold the carried stack, "TwoHand" holds a tool with both, "OneHand" with the left arm
// only, the hand one-handed tools go in (a tool pose wins over the stack pose). Arms turn about
// their local X from the pose they had when the animation was enabled, blending at blendSpeed.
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

class CarryPose : public ProceduralAnimation {
public:
    static void Declare(Data::TypeDeclaration<CarryPose>& type);

    Core::Ref<Core::Object> leftArm;
    Core::Ref<Core::Object> rightArm;
    float carryDegrees = -60.0f;  // negative turns an arm hanging down towards +Z, forward
    float toolDegrees = -85.0f;
    float blendSpeed = 360.0f;  // degrees per second

    void OnEnable() override;
    void Animate(Animator& animator, float deltaTime) override;
    float LeftAngle() const { return _left.angle; }
    float RightAngle() const { return _right.angle; }

private:
    struct Arm {
        Math::Quaternion rest{1.0f, 0.0f, 0.0f, 0.0f};
        float angle = 0.0f;
    };
    void Move(const Core::Ref<Core::Object>& arm, Arm& state, float goal, float deltaTime) const;
    Arm _left;
    Arm _right;
};

}  // namespace Engine::Animation
