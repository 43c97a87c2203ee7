/*
 * Moves a pivot toward one followed transform after each frame and holds a camera below it at one
 * of two offsets. OnCreate registers the instance, finds the camera and puts the pivot on its
 * target; from then on OnAfterFrame does the following. The link between the two halves is
 * _showTarget: the show routines set it, wait and clear it, and OnAfterFrame only reads it. The
 * same routines switch the player's control off and on, so a show that runs to its end gives back
 * both view and steering.
 */
#include "Brightyard/Gameplay/CustomCamera.h"

#include "Brightyard/Gameplay/Controls/PlayerMovement.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Data/Components.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Camera.h"

namespace Brightyard::Gameplay {

namespace {

using Engine::Core::Ref;
using Engine::Core::Transform;

// The CustomCamera whose OnCreate ran last; a later one simply replaces it.
Ref<CustomCamera> registered;

}  // namespace

CustomCamera* CustomCamera::Instance() {
    return registered.Get();
}

void CustomCamera::OnCreate() {
    registered = this;
    // Replaces whatever the camera field held before, so the pivot's own subtree decides.
    camera = GetObject().FindComponentInSubtree<Engine::Rendering::Camera>(true);
    if (!camera) Engine::Platform::Log::Error("{}: no camera on the pivot", GetObject().Path());
    // Starts on the target, so the first frames do not glide in from where the pivot was placed.
    if (mainTarget) GetTransform().SetPosition(mainTarget->Position());
    // Comes after the search because the offset can only be applied to a camera already found.
    SetIsEnd(false);
}

// The flag is kept even with no camera to move. The position is local to the camera's parent but
// the rotation is set in world space, so turning the pivot would swing the offset without turning
// the view.
void CustomCamera::SetIsEnd(const bool isEnd) {
    _isEnd = isEnd;
    if (!camera) return;
    Transform& cameraTransform = camera->GetTransform();
    cameraTransform.SetLocalPosition(isEnd ? endCameraPosition : cameraPosition);
    cameraTransform.SetRotation(Engine::Math::Euler(isEnd ? endCameraRotation : cameraRotation));
}

void CustomCamera::OnAfterFrame() {
    const Transform* shown = ShowTargetTransform();
    // A show target wins over the main one; with neither, the pivot stays where it is.
    const Transform* followed = shown ? shown : mainTarget.Get();
    if (!followed) return;
    const float smoothTime = shown ? showSmoothTime : playerSmoothTime;
    Transform& pivot = GetTransform();
    // Both targets share the one _velocity, so a switch between them carries on from the current
    // speed instead of from rest.
    pivot.SetPosition(Engine::Math::Scalar::DampTowards(pivot.Position(), followed->Position(),
                                                        _velocity, smoothTime,
                                                        Engine::Core::Time::DeltaTime()));
}

void CustomCamera::ShowTarget(Transform& targetTransform, const float seconds) {
    // Only one show may run: with two, the first to finish would return control and clear the
    // target in the middle of the other. A stopped show never reaches its closing lines, so the
    // new routine has to set both values itself.
    StopAllRoutines();
    StartRoutine(ShowRoutine(Ref<Transform>(&targetTransform), seconds));
}

void CustomCamera::ShowTargets(const float seconds, const std::span<Transform* const> targets) {
    // Copied because the routine outlives this call, while the span only views the caller's
    // storage. The vector is then moved into the routine's by-value parameter, which lives as long
    // as the routine does.
    std::vector<Ref<Transform>> shown(targets.begin(), targets.end());
    StopAllRoutines();
    StartRoutine(ShowRoutine(std::move(shown), seconds));
}

Engine::Core::Routine CustomCamera::ShowRoutine(Ref<Transform> target, const float seconds) {
    SetPlayerControl(false);
    _showTarget = target;
    co_await Engine::Core::WaitSeconds{seconds};
    SetPlayerControl(true);
    _showTarget = nullptr;
}

// `seconds` is the time for each target, not for the whole list: three targets at 2 seconds keep
// control off for 6. The view goes straight from one target to the next. An empty list waits for
// nothing and leaves no show target.
Engine::Core::Routine CustomCamera::ShowRoutine(std::vector<Ref<Transform>> targets,
                                                const float seconds) {
    SetPlayerControl(false);
    for (const Ref<Transform>& target : targets) {
        _showTarget = target;
        co_await Engine::Core::WaitSeconds{seconds};
    }
    SetPlayerControl(true);
    _showTarget = nullptr;
}

// Looks the player up anew on each call, since the manager or player may differ after the wait. If
// a link in the chain is missing, the call does nothing and the show itself still runs.
void CustomCamera::SetPlayerControl(const bool enabled) {
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    if (!manager || !manager->player || !manager->player->movement) return;
    manager->player->movement->SetIsControlEnabled(enabled);
}

}  // namespace Brightyard::Gameplay

void Brightyard::Gameplay::CustomCamera::Declare(
    Engine::Data::TypeDeclaration<CustomCamera>& type) {
    type.Field("cameraPosition", &CustomCamera::cameraPosition)
        .Field("cameraRotation", &CustomCamera::cameraRotation)
        .Field("playerSmoothTime", &CustomCamera::playerSmoothTime)
        .Field("showSmoothTime", &CustomCamera::showSmoothTime)
        .Field("endCameraPosition", &CustomCamera::endCameraPosition)
        .Field("endCameraRotation", &CustomCamera::endCameraRotation)
        .Field("mainTarget", &CustomCamera::mainTarget)
        .Field("camera", &CustomCamera::camera)
        .State("_showTarget", &CustomCamera::_showTarget)
        .State("_velocity", &CustomCamera::_velocity)
        .State("_isEnd", &CustomCamera::_isEnd);
}

ENGINE_COMPONENT(Brightyard::Gameplay::CustomCamera);
