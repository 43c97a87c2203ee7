#pragma once
// A tap hint that circles its anchor: every frame the marker sits `distance` canvas units
// from the anchor at angle `degree` (0 straight above, growing clockwise), which advances by
// `speed` degrees a second and starts again at 0 on reaching 360.
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/UI/UIObject.h"

namespace Engine::UI {
class RectLayout;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::UI::Gesture {

class TapGestureRotation : public UIObject {
public:
    static void Declare(Engine::Data::TypeDeclaration<TapGestureRotation>& type);

    float distance = 0.0f;  // canvas units
    float speed = 0.0f;     // degrees per second
    float degree = 0.0f;    // degrees

    void OnStart() override;
    void OnFrame() override;

private:
    Engine::Core::Ref<Engine::UI::RectLayout> _rectTransform;
};

}  // namespace Hollowpine::Scripts::UI::Gesture
