/*
 * Registers the ribbon options by name for the engine's type data; the range lets SkipStep be 0,
 * which PointsToMesh raises to 1.
 */
#include "Hollowpine/Scripts/Helpers/PointsToMeshOptions.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Hollowpine::Scripts::Helpers {

void PointsToMeshOptions::Declare(Engine::Data::TypeDeclaration<PointsToMeshOptions>& type) {
    type.Field("PivotPosition", &PointsToMeshOptions::PivotPosition)
        .Field("WidthMultiply", &PointsToMeshOptions::WidthMultiply)
        .Field("SkipStep", &PointsToMeshOptions::SkipStep)
        .Range(0, 1000);
}

}  // namespace Hollowpine::Scripts::Helpers
