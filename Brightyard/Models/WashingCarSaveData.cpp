/*
 * Declares how one car's record maps to its data keys, with progress held to 0 to 1 and the
 * picture held to a pixel limit.
 */
#include "Brightyard/Models/WashingCarSaveData.h"

#include <string>

#include "Engine/Data/TypeDeclaration.h"

namespace Brightyard::Models {

void WashingCarSaveData::Declare(Engine::Data::TypeDeclaration<WashingCarSaveData>& type) {
    type.Field("textureColors", &WashingCarSaveData::textureColors)
        .Field("progress", &WashingCarSaveData::progress)
        .Range(0, 1)
        .Check("textureColors", [](const WashingCarSaveData& self, std::string& why) {
            // The limit itself passes: 4096 * 4096 = 16777216 pixels are accepted, one more fills
            // `why` and fails.
            if (self.textureColors.size() <= kMaxPixels) return true;
            why = std::to_string(self.textureColors.size()) + " pixels, more than the " +
                  std::to_string(kMaxPixels) + " a car's picture can hold";
            return false;
        });
}

}  // namespace Brightyard::Models
