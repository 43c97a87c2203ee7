/*
 * Registers the job switches by name and limits the car count to 0 through 2, so the divisor 3 -
 * washingCarCount stays at least 1.
 */
#include "Brightyard/Models/LevelInfo.h"

#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Models {

void LevelInfo::Declare(Engine::Data::TypeDeclaration<LevelInfo>& type) {
    type.Field("isCleaningLeavesEnabled", &LevelInfo::isCleaningLeavesEnabled)
        .Field("isWashingCarsEnabled", &LevelInfo::isWashingCarsEnabled)
        .Field("washingCarCount", &LevelInfo::washingCarCount)
        .Range(0, kMaxWashingCarCount)
        .Field("isWallPaintingEnabled", &LevelInfo::isWallPaintingEnabled);
}

}  // namespace Brightyard::Models
