#pragma once
// The kit's camera rig: this component sits on the rig root and drives it and the camera on
// it or below it by a camera state. Every frame the root follows the target's position (or
// where the target's ICustomCamera says), copies its rotation, and the camera looks at it, as
// the state asks; after every frame's updates a fit state centres the root on the fit
// transforms and zooms the field of view by their spread along world X. Writing a state
// animates the root and the camera to its poses in one tween sequence; fitting waits for it.
// Shake swings the camera's rotation and puts it back.
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vectors.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TweenHandle.h"

namespace Engine::Core {
class Transform;
}
namespace Engine::Rendering {
class Camera;
}
namespace Engine::Data {
template <class T>
class TypeDeclaration;
}
namespace Hollowpine::Scripts::Data {
struct CameraStateData;
}
namespace Hollowpine::Scripts::Interfaces {
class ICustomCamera;
}

namespace Hollowpine::Scripts::Gameplay::Camera {

class CameraScript : public Engine::Core::Component {
public:
    static void Declare(Engine::Data::TypeDeclaration<CameraScript>& type);

    // What a fit state frames; gone transforms are left out.
    std::vector<Engine::Core::Ref<Engine::Core::Transform>> fitTransforms;

    // The rig created last; null once it is destroyed.
    static CameraScript* Instance();
    // The first camera on the root or below it when the rig was created.
    Engine::Rendering::Camera* Camera() const { return _camera.Get(); }

    Engine::Core::Transform* Target() const { return _target.Get(); }
    // The first target, taken while no state change runs and the state follows (or there is
    // none), puts the root on it at once and is asked for its ICustomCamera.
    void SetTarget(Engine::Core::Transform* target);
    const std::shared_ptr<const Data::CameraStateData>& CameraState() const {
        return _cameraStateData;
    }
    // Kills the running shake and state change, then animates to the state's poses. Without
    // a target the state is only stored.
    void SetCameraState(std::shared_ptr<const Data::CameraStateData> state);
    // False while a state change animates (or after one was killed, until the next ends).
    bool IsStateChanged() const { return _isStateChanged; }

    // Shakes the camera's rotation by up to `strength` degrees per axis for `duration` seconds,
    // then puts it back at the state's camera rotation.
    void Shake(float duration, float strength);
    void StopShaking();

    void OnCreate() override;
    void OnFrame() override;
    void OnAfterFrame() override;

private:
    void OnTargetChanged(const Engine::Core::Transform* oldTarget,
                         Engine::Core::Transform* newTarget);
    void OnStateChanged(const Data::CameraStateData* state);
    void Fit(const Data::CameraStateData& state);
    void RestoreCameraRotation() const;

    Engine::Core::Ref<Interfaces::ICustomCamera> _customCamera;
    Engine::Core::Ref<Engine::Core::Transform> _target;
    std::shared_ptr<const Data::CameraStateData> _cameraStateData;
    bool _isStateChanged = true;
    Engine::Tween::Sequence _stateChangedSequence;
    Engine::Tween::TweenHandle _shakeTweener;
    bool _hasShaken = false;
    Engine::Math::Quaternion _initialCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Core::Ref<Engine::Rendering::Camera> _camera;
};

}  // namespace Hollowpine::Scripts::Gameplay::Camera
