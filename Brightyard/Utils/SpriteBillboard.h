#pragma once
// Keeps its object's forward axis pointing at the main camera (world up as up), after the
// frame's motion, so a flat picture always shows its face. The camera is the one that is main
// when the component is created; without one the object is left as it is.
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Engine::Rendering {
class Camera;
}

namespace Brightyard::Utils {

class SpriteBillboard : public Engine::Core::Component {
public:
    void OnCreate() override;
    void OnAfterFrame() override;

    static void Declare(Engine::Data::TypeDeclaration<SpriteBillboard>& type);

private:
    Engine::Core::Ref<Engine::Rendering::Camera> _camera;
};

}  // namespace Brightyard::Utils
