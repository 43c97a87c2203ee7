#pragma once
// The example scenes' project data (assets/data/ExampleGameData.json): the camera states they
// name.
#include "Hollowpine/Scripts/Data/BaseGameDataOf.h"

namespace Hollowpine::Examples {

struct ExampleGameData : Scripts::Data::BaseGameDataOf<ExampleGameData> {
    static constexpr const char* AssetPath = "data/ExampleGameData.json";
    static void Declare(Engine::Data::TypeDeclaration<ExampleGameData>& type);
};

}  // namespace Hollowpine::Examples
