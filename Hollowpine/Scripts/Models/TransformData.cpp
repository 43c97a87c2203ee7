/*
 * Declares the pose's four members by name; a pose left at its defaults is world-space, with zero
 * position and rotation and scale 1.
 */
#include "Hollowpine/Scripts/Models/TransformData.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Models {

void TransformData::Declare(Engine::Data::TypeDeclaration<TransformData>& type) {
    type.Field("IsLocal", &TransformData::IsLocal)
        .Field("Position", &TransformData::Position)
        .Field("Rotation", &TransformData::Rotation)
        .Field("Scale", &TransformData::Scale);
}

}  // namespace Hollowpine::Scripts::Models
