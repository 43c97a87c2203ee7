/*
 * Looks up a project's camera states by asset name and declares the settings that hold them.
 */
#include "Hollowpine/Scripts/Data/BaseGameData.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Data {

std::shared_ptr<const CameraStateData> BaseGameData::GetCameraState(
    const std::string_view stateName) const {
    for (const auto& state : cameraSettings.CameraStates) {
        // Empty entries in the list are skipped, and the comparison is case-sensitive.
        if (state && state->AssetName() == stateName) return state;
    }
    return nullptr;
}

void BaseGameData::Declare(Engine::Data::TypeDeclaration<BaseGameData>& type) {
    type.Field("cameraSettings", &BaseGameData::cameraSettings);
}

}  // namespace Hollowpine::Scripts::Data
