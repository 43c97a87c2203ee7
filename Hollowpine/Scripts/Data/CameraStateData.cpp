/*
 * Names a camera state after its asset file and declares the fields such a file may set. The name
 * is not stored: AssetName derives it from the asset path on each call, and
 * BaseGameData::GetCameraState calls it for the states it tries until one matches.
 */
#include "Hollowpine/Scripts/Data/CameraStateData.h"

#include <filesystem>

#include "Engine/Data/Assets.h"
#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Data {

// The stem drops the folder and the last extension only: "camera/Boss.close.json" gives
// "Boss.close". An empty path gives an empty name.
std::string CameraStateData::AssetName() const {
    return std::filesystem::path(Engine::Data::Assets::PathOf(this)).stem().string();
}

void CameraStateData::Declare(Engine::Data::TypeDeclaration<CameraStateData>& type) {
    // Each key is spelt like its member, so renaming a key here means changing the camera files
    // that use it.
    type.Field("isRootLocal", &CameraStateData::isRootLocal)
        .Field("enableFit", &CameraStateData::enableFit)
        .Field("enableFollowing", &CameraStateData::enableFollowing)
        .Field("enableFollowingRotation", &CameraStateData::enableFollowingRotation)
        .Field("enableLookAtTarget", &CameraStateData::enableLookAtTarget)
        .Field("minZoomValue", &CameraStateData::minZoomValue)
        .Field("maxZoomValue", &CameraStateData::maxZoomValue)
        .Field("maxZoomDistance", &CameraStateData::maxZoomDistance)
        .Field("zoomSpeed", &CameraStateData::zoomSpeed)
        .Field("smoothTime", &CameraStateData::smoothTime)
        .Field("animationDuration", &CameraStateData::animationDuration)
        .Field("enableRootPosition", &CameraStateData::enableRootPosition)
        .Field("goToTargetPosition", &CameraStateData::goToTargetPosition)
        .Field("rootPosition", &CameraStateData::rootPosition)
        .Field("enableRootRotation", &CameraStateData::enableRootRotation)
        .Field("copyTargetRotation", &CameraStateData::copyTargetRotation)
        .Field("rootRotation", &CameraStateData::rootRotation)
        .Field("enableCameraPosition", &CameraStateData::enableCameraPosition)
        .Field("cameraPosition", &CameraStateData::cameraPosition)
        .Field("enableCameraRotation", &CameraStateData::enableCameraRotation)
        .Field("cameraRotation", &CameraStateData::cameraRotation);
}

}  // namespace Hollowpine::Scripts::Data
