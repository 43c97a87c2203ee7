#pragma once
// A count label that follows a point of the world on screen: after every frame's updates it
// moves (or glides, with isSmooth) to where the camera rig's camera sees Target plus
// targetOffset. Without a target, or without a rig, it stays where it is.
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"
#include "Hollowpine/Scripts/UI/UIObject.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::UI {
class Text;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::UI::Game {

class StackCount : public UIObject {
public:
    static void Declare(Engine::Data::TypeDeclaration<StackCount>& type);

    bool isSmooth = false;
    float smoothSpeed = 0.0f;  // per second
    Engine::Math::Vector3 targetOffset{0.0f};
    Engine::Core::Ref<Engine::UI::Text> _valueText;

    int Count() const { return _count; }
    // Ignored without a label: the count is what the label shows.
    void SetCount(int count);
    Engine::Core::Transform* Target() const { return _target.Get(); }
    void SetTarget(Engine::Core::Transform* target) { _target = target; }
    void Toggle(bool toggle);

    void OnAfterFrame() override;

private:
    int _count = 0;
    Engine::Core::Ref<Engine::Core::Transform> _target;
};

}  // namespace Hollowpine::Scripts::UI::Game
