#pragma once
// One state of the camera rig, a data asset (assets/data/camera/*.json): which of following,
// rotation copying, look-at and fitting run, their rates, and the poses a change of state
// animates the rig root and the camera to. A state is known by its asset name, the file name
// without its folder and extension.
#include <string>

#include "Engine/Math/Vectors.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Hollowpine::Scripts::Data {

struct CameraStateData {
    static void Declare(Engine::Data::TypeDeclaration<CameraStateData>& type);

    bool isRootLocal = false;
    // Fit mode frames the rig's fit transforms; following and look-at are off in it.
    bool enableFit = false;
    bool enableFollowing = false;
    bool enableFollowingRotation = false;
    bool enableLookAtTarget = false;
    float minZoomValue = 10.0f;     // field of view (degrees) for a fit set with no spread
    float maxZoomValue = 40.0f;     // ... and for a spread of maxZoomDistance or more
    float maxZoomDistance = 50.0f;  // world units
    float zoomSpeed = 2.0f;         // per second
    // The rate of the position, rotation and look-at approaches: a factor per second.
    float smoothTime = 0.0f;
    float animationDuration = 0.0f;  // seconds, for every tween of a state change
    bool enableRootPosition = false;
    bool goToTargetPosition = false;
    Engine::Math::Vector3 rootPosition{0.0f};
    bool enableRootRotation = false;
    bool copyTargetRotation = false;
    Engine::Math::Vector3 rootRotation{0.0f};  // Euler degrees
    bool enableCameraPosition = false;
    Engine::Math::Vector3 cameraPosition{0.0f};  // local to the root
    bool enableCameraRotation = false;
    // Euler degrees: the camera's local rotation for the state, and as a world rotation the
    // one a shake comes back to.
    Engine::Math::Vector3 cameraRotation{0.0f};

    // The name of the file it was loaded from; empty for a state made in code.
    std::string AssetName() const;
};

}  // namespace Hollowpine::Scripts::Data
