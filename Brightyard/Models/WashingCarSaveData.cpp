#include "Brightyard/Models/WashingCarSaveData.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Models {

void WashingCarSaveData::Declare(Engine::Data::TypeDeclaration<WashingCarSaveData>& type) {
    type.Field("textureColors", &WashingCarSaveData::textureColors)
        .Field("progress", &WashingCarSaveData::progress);
}

}  // namespace Brightyard::Models
