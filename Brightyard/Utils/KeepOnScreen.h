#pragma once
// Keeps a world-space panel whole on a narrow screen: after the camera has moved, a panel
// that the screen's left or right edge cuts is slid along the camera's right axis until it
// sits `margin` pixels inside that edge. It slides at most its own width, so a panel whose
// place is well off the screen stays off it rather than floating over the wrong part of the
// yard. Its width is its rect's, in the world through its scale.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::UI {
class RectLayout;
}

namespace Brightyard::Utils {

class KeepOnScreen : public Engine::Core::Component {
public:
    // After the follow camera's after-frame step, which places the camera for this frame.
    static constexpr int HookOrder = 100;

    float margin = 0.0f;  // pixels

    void OnCreate() override;
    void OnAfterFrame() override;

    // The pixels the panel was slid by in the last frame; 0 when it fitted where it is.
    float Shift() const { return _shift; }

    static void Declare(Engine::Data::TypeDeclaration<KeepOnScreen>& type);

private:
    Engine::Core::Ref<Engine::UI::RectLayout> _rect;
    Engine::Math::Vector3 _restPosition{0.0f};
    float _shift = 0.0f;
};

}  // namespace Brightyard::Utils
