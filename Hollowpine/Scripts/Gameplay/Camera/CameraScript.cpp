/*
 * Drives a camera rig whose root follows or frames things while a camera below it is aimed, zoomed
 * and shaken. SetCameraState stores a state and tweens the rig to its poses; from then on OnFrame
 * applies following, rotation copying and look-at, or OnAfterFrame applies fitting.
 * _isStateChanged is false while the tweens of a change run, which holds back fitting and the jump
 * to a new target. Shakes run as a separate tween on the camera and end at a recorded rest
 * rotation.
 */
#include "Hollowpine/Scripts/Gameplay/Camera/CameraScript.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Tween/Tweens.h"
#include "Hollowpine/Scripts/Data/CameraStateData.h"
#include "Hollowpine/Scripts/Interfaces/ICustomCamera.h"

namespace Hollowpine::Scripts::Gameplay::Camera {

namespace {

using Engine::Core::Ref;
using Engine::Core::Transform;
using Engine::Math::Scalar;
using Engine::Math::Vector3;
using Engine::Tween::Tweens;

// The rig Instance() returns; a rig created later takes the place of an earlier one.
Ref<CameraScript> registered;

// The Ref is built with the component's own life because the interface pointer found by
// dynamic_cast is not itself a component pointer. The first match that is not destroyed wins.
Ref<Interfaces::ICustomCamera> FindCustomCamera(const Engine::Core::Object& object) {
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed()) continue;
        if (auto* custom = dynamic_cast<Interfaces::ICustomCamera*>(component.get()))
            return Ref<Interfaces::ICustomCamera>(custom, component->Life());
    }
    return nullptr;
}

// The factor of an approach at `rate` per second over this frame.
float Approach(const float rate) {
    return Scalar::Clamp01(Engine::Core::Time::DeltaTime() * rate);
}

}  // namespace

CameraScript* CameraScript::Instance() {
    return registered.Get();
}

void CameraScript::OnCreate() {
    registered = this;
    _camera = GetObject().FindComponentInSubtree<Engine::Rendering::Camera>(true);
}

void CameraScript::SetTarget(Transform* target) {
    const Transform* old = _target.Get();
    _target = target;
    OnTargetChanged(old, target);
}

// Only going from no target to one makes the root jump there; swapping one target for another
// leaves the move to the smoothing in OnFrame. A state without following blocks the jump, while
// having no state at all allows it.
void CameraScript::OnTargetChanged(const Transform* oldTarget, Transform* newTarget) {
    if (!_isStateChanged || oldTarget || !newTarget) return;
    if (_cameraStateData && !_cameraStateData->enableFollowing) return;
    GetTransform().SetPosition(newTarget->Position());
    _customCamera = FindCustomCamera(newTarget->GetObject());
}

void CameraScript::SetCameraState(std::shared_ptr<const Data::CameraStateData> state) {
    _cameraStateData = std::move(state);
    OnStateChanged(_cameraStateData.get());
}

// Without a target the state is stored but none of its poses are animated.
void CameraScript::OnStateChanged(const Data::CameraStateData* state) {
    const Transform* target = _target.Get();
    if (!target || !state) return;
    // A running shake or earlier change would write to the same transforms as the new tweens, so
    // both are stopped first.
    _shakeTweener.Kill();
    _stateChangedSequence.Kill();

    _stateChangedSequence = Tweens::CreateSequence();
    _stateChangedSequence.WhenDone([self = Ref<CameraScript>(this)] {
        if (self) self->_isStateChanged = true;
    });
    bool joined = false;
    // Each joined tween marks the change as under way; the sequence's WhenDone clears that mark.
    const auto join = [this, &joined](const Engine::Tween::TweenHandle& tween) {
        joined = true;
        _isStateChanged = false;
        _stateChangedSequence.Join(tween);
    };
    Transform& root = GetTransform();
    const float duration = state->animationDuration;
    // OnFrame writes the root's position every frame when following is on, so a tween of it would
    // be fought over.
    if (state->enableRootPosition && !state->enableFollowing) {
        if (state->goToTargetPosition) {
            // The target's position is read once here, so the tween does not track a target that
            // moves meanwhile.
            join(Tweens::Move(root, target->Position(), duration));
        } else if (state->isRootLocal) {
            join(Tweens::LocalMove(root, state->rootPosition, duration));
        } else {
            join(Tweens::Move(root, state->rootPosition, duration));
        }
    }
    if (state->enableRootRotation) {
        if (state->isRootLocal) {
            join(Tweens::LocalRotate(root, state->rootRotation, duration));
        } else {
            join(Tweens::Rotate(
                root, state->copyTargetRotation ? target->EulerAngles() : state->rootRotation,
                duration));
        }
    }
    if (Engine::Rendering::Camera* camera = _camera.Get()) {
        Transform& lens = camera->GetTransform();
        if (state->enableCameraPosition)
            join(Tweens::LocalMove(lens, state->cameraPosition, duration));
        // Look-at steers the same rotation from OnFrame, so it takes the place of this tween.
        if (state->enableCameraRotation && !state->enableLookAtTarget)
            join(Tweens::LocalRotate(lens, state->cameraRotation, duration));
    }
    // Nothing to animate: the change is over at once.
    if (!joined) _stateChangedSequence.Complete();
}

void CameraScript::OnFrame() {
    Transform* target = _target.Get();
    const Data::CameraStateData* state = _cameraStateData.get();
    if (!target || !state || state->enableFit) return;
    Transform& root = GetTransform();
    // A smoothTime of 5 over a 0.02 s frame gives 0.1, a tenth of the remaining way; 0 gives no
    // movement. The clamp makes a very long frame land on the goal instead of passing it.
    const float t = Approach(state->smoothTime);
    if (state->enableFollowing) {
        Vector3 desired = target->Position();
        if (Interfaces::ICustomCamera* custom = _customCamera.Get()) {
            Vector3 offered{0.0f};
            // The custom camera can decline by returning false, and the target's own position is
            // then used.
            if (custom->OnCameraUpdate(*state, offered)) desired = offered;
        }
        root.SetPosition(Scalar::Lerp(root.Position(), desired, t));
    }
    if (state->enableFollowingRotation) {
        // Plain numbers, no wrap-around: a turn past 360 swings the long way.
        root.SetEulerAngles(Scalar::Lerp(root.EulerAngles(), target->EulerAngles(), t));
    }
    Engine::Rendering::Camera* camera = _camera.Get();
    // Done after the root has moved, so the camera aims from the place the root has carried it to.
    if (state->enableLookAtTarget && camera) {
        Transform& lens = camera->GetTransform();
        const Vector3 direction = target->Position() - lens.Position();
        // A camera exactly at the target has no direction to look in, so its rotation is left
        // alone.
        if (glm::dot(direction, direction) > 0.0f) {
            lens.SetRotation(
                Scalar::Slerp(lens.Rotation(), Engine::Math::LookRotation(direction), t));
        }
    }
}

void CameraScript::OnAfterFrame() {
    const Data::CameraStateData* state = _cameraStateData.get();
    // Fitting waits for the state's tweens to finish, since both move the root.
    if (!state || !_isStateChanged || !state->enableFit) return;
    Fit(*state);
}

void CameraScript::Fit(const Data::CameraStateData& state) {
    bool any = false;
    Vector3 low{0.0f}, high{0.0f};
    for (const Ref<Transform>& fitted : fitTransforms) {
        const Transform* transform = fitted.Get();
        if (!transform) continue;
        const Vector3 position = transform->Position();
        // The first position seeds both corners; starting from the zero vectors would wrongly take
        // the world origin into the box.
        low = any ? glm::min(low, position) : position;
        high = any ? glm::max(high, position) : position;
        any = true;
    }
    if (!any) return;
    Transform& root = GetTransform();
    root.SetPosition(
        Scalar::Lerp(root.Position(), (low + high) * 0.5f, Approach(state.smoothTime)));

    // Only the width along world x sets the zoom. With views of 10 to 40 degrees and
    // maxZoomDistance 50, a spread of 25 gives a share of 0.5 and a goal of 25 degrees.
    const float spread = high.x - low.x;
    // No distance to zoom over: any spread at all is the widest view.
    const float share = state.maxZoomDistance > 0.0f ? spread / state.maxZoomDistance
                                                     : (spread > 0.0f ? 1.0f : 0.0f);
    const float zoom = Scalar::Lerp(state.minZoomValue, state.maxZoomValue, share);
    if (Engine::Rendering::Camera* camera = _camera.Get())
        camera->fieldOfView = Scalar::Lerp(camera->fieldOfView, zoom, Approach(state.zoomSpeed));
}

void CameraScript::Shake(const float duration, const float strength) {
    Engine::Rendering::Camera* camera = _camera.Get();
    if (!camera) return;
    const Data::CameraStateData* state = _cameraStateData.get();
    const bool lookAt = state && state->enableLookAtTarget;
    // An earlier shake may have left the camera tilted. Without a state the current rotation
    // becomes the rest rotation below, so the old one is put back first; under look-at, OnFrame
    // steers the rotation anyway.
    if (_hasShaken) {
        _shakeTweener.Kill();
        if (!lookAt) RestoreCameraRotation();
    }
    // Without a state the camera comes back to where the shake found it.
    _initialCameraRotation =
        state ? Engine::Math::Euler(state->cameraRotation) : camera->GetTransform().Rotation();
    _hasShaken = true;
    _shakeTweener =
        Tweens::ShakeRotation(camera->GetTransform(), duration, Vector3(strength), 10, 90.0f, true);
    // The callback holds a Ref, not a bare pointer, because the rig may be gone when the shake
    // ends. It reads the state at that moment, as it may have changed since the shake began.
    _shakeTweener.WhenDone([self = Ref<CameraScript>(this)] {
        if (!self) return;
        const Data::CameraStateData* current = self->_cameraStateData.get();
        if (!current || !current->enableLookAtTarget) self->RestoreCameraRotation();
    });
}

void CameraScript::StopShaking() {
    // Before the first shake no rest rotation has been recorded to return to.
    if (!_hasShaken) return;
    _shakeTweener.Kill();
    RestoreCameraRotation();
}

void CameraScript::RestoreCameraRotation() const {
    if (Engine::Rendering::Camera* camera = _camera.Get())
        camera->GetTransform().SetRotation(_initialCameraRotation);
}

// _camera is declared under the name "Camera", while the other names match their members.
void CameraScript::Declare(Engine::Data::TypeDeclaration<CameraScript>& type) {
    type.Field("fitTransforms", &CameraScript::fitTransforms)
        .State("_customCamera", &CameraScript::_customCamera)
        .State("_target", &CameraScript::_target)
        .State("_cameraStateData", &CameraScript::_cameraStateData)
        .State("_isStateChanged", &CameraScript::_isStateChanged)
        .State("_initialCameraRotation", &CameraScript::_initialCameraRotation)
        .State("Camera", &CameraScript::_camera);
}

}  // namespace Hollowpine::Scripts::Gameplay::Camera

ENGINE_COMPONENT(Hollowpine::Scripts::Gameplay::Camera::CameraScript);
