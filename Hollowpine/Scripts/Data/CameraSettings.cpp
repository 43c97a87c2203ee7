/*
 * Declares the list of camera states, so that a project's configuration asset can fill it.
 */
#include "Hollowpine/Scripts/Data/CameraSettings.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Data {

void CameraSettings::Declare(Engine::Data::TypeDeclaration<CameraSettings>& type) {
    type.Field("CameraStates", &CameraSettings::CameraStates);
}

}  // namespace Hollowpine::Scripts::Data
