#pragma once
// A frame-rate label for debugging: "({0} x {1}) FPS: {2}" with the display's resolution
// (headless, where there is no display, the screen size the run draws for) and the rate from a
// frame time averaged with weight 0.1 on the newest frame. It takes the text label of its own
// object when created.
#include "Engine/Core/Ref.h"
#include "Hollowpine/Scripts/UI/UIObject.h"

namespace Engine::UI {
class Text;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::UI::Debug {

class UIFps : public UIObject {
public:
    static void Declare(Engine::Data::TypeDeclaration<UIFps>& type);

    float DeltaTime() const { return _deltaTime; }

    void OnCreate() override;
    void OnFrame() override;

private:
    Engine::Core::Ref<Engine::UI::Text> _textObject;
    float _deltaTime = 0.0f;
};

}  // namespace Hollowpine::Scripts::UI::Debug
