#pragma once
// The camera states a project names, in the order a lookup by name tries them.
#include <memory>
#include <vector>

#include "Hollowpine/Scripts/Data/CameraStateData.h"

namespace Hollowpine::Scripts::Data {

struct CameraSettings {
    static void Declare(Engine::Data::TypeDeclaration<CameraSettings>& type);

    std::vector<std::shared_ptr<const CameraStateData>> CameraStates;
};

}  // namespace Hollowpine::Scripts::Data
