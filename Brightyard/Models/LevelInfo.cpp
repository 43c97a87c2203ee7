#include "Brightyard/Models/LevelInfo.h"

#include <string>

#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Models {

void LevelInfo::Declare(Engine::Data::TypeDeclaration<LevelInfo>& type) {
    type.Field("isCleaningLeavesEnabled", &LevelInfo::isCleaningLeavesEnabled)
        .Field("isWashingCarsEnabled", &LevelInfo::isWashingCarsEnabled)
        .Field("washingCarCount", &LevelInfo::washingCarCount)
        .Field("isWallPaintingEnabled", &LevelInfo::isWallPaintingEnabled)
        .Check("washingCarCount", [](const LevelInfo& self, std::string& why) {
            if (self.washingCarCount >= 0 && self.washingCarCount <= kMaxWashingCarCount)
                return true;
            why = "a level washes 0 to " + std::to_string(kMaxWashingCarCount) + " cars, not " +
                  std::to_string(self.washingCarCount);
            return false;
        });
}

}  // namespace Brightyard::Models
