#pragma once
// Drives the camera rig example: at start it gives the rig its target and the state the
// project data names `stateName`, then shakes the camera every `shakeEvery` seconds.
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Hollowpine::Scripts::Gameplay::Camera {
class CameraScript;
}

namespace Hollowpine::Examples {

class CameraRigExample : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<CameraRigExample>& type);

    Engine::Core::Ref<Scripts::Gameplay::Camera::CameraScript> rig;
    Engine::Core::Ref<Engine::Core::Transform> target;
    std::string stateName;
    float shakeEvery = 3.0f;  // seconds; 0 or less never shakes
    float shakeDuration = 0.5f;
    float shakeStrength = 5.0f;  // degrees

    void OnStart() override;
    void OnFrame() override;

private:
    float _untilShake = 0.0f;
};

}  // namespace Hollowpine::Examples
