#pragma once
// The base of a project's own configuration asset: the camera states it names. A project
// derives its data type through BaseGameDataOf, which finds the one asset of that type.
#include <memory>
#include <string_view>

#include "Hollowpine/Scripts/Data/CameraSettings.h"

namespace Hollowpine::Scripts::Data {

class BaseGameData {
public:
    static void Declare(Engine::Data::TypeDeclaration<BaseGameData>& type);

    CameraSettings cameraSettings;

    // The first state whose asset name is exactly stateName; null when none is.
    std::shared_ptr<const CameraStateData> GetCameraState(std::string_view stateName) const;

protected:
    BaseGameData() = default;
};

}  // namespace Hollowpine::Scripts::Data
