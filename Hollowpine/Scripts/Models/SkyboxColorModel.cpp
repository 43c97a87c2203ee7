/*
 * Declares the two gradient colours under their member names; a model with neither set is white at
 * both ends.
 */
#include "Hollowpine/Scripts/Models/SkyboxColorModel.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Models {

void SkyboxColorModel::Declare(Engine::Data::TypeDeclaration<SkyboxColorModel>& type) {
    type.Field("TopColor", &SkyboxColorModel::TopColor)
        .Field("BottomColor", &SkyboxColorModel::BottomColor);
}

}  // namespace Hollowpine::Scripts::Models
