#pragma once
// The saved form of one car of the car-washing job: the pixels of its dirt picture as they are
// and its clean progress. Saved with the keys "textureColors" and "progress".
#include <cstddef>
#include <vector>

#include "Engine/Math/Rgba8.h"

namespace Engine::Data {
template <class T>
class TypeDeclaration;
}

namespace Brightyard::Models {

struct WashingCarSaveData {
    // Pixels a saved picture may hold (a 4096 x 4096 texture).
    static constexpr size_t kMaxPixels = size_t{4096} * 4096;

    // Row after row from the bottom row, as the picture's pixels are read and written back.
    std::vector<Engine::Math::Rgba8> textureColors;
    float progress = 0.0f;

    static void Declare(Engine::Data::TypeDeclaration<WashingCarSaveData>& type);
};

}  // namespace Brightyard::Models
