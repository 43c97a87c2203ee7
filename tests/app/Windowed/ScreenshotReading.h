#pragma once
// Reading a windowed run's screenshot in tests: pixels counted over regions measured from the
// top left of the picture, as one reads it.
#include <functional>
#include <memory>

#include "Engine/Rendering/Texture.h"

namespace Brightyard::App::Testing {

struct Region {
    int left, top, right, bottom;  // pixels from the top left of the picture
};

// How many pixels of the region pass the test; texture rows count from the bottom.
inline int CountPixels(const Engine::Rendering::Texture& shot, const Region& region,
                       const std::function<bool(const Engine::Math::Color32&)>& test) {
    int count = 0;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x) {
            if (test(shot.GetPixel32(x, shot.Height() - 1 - y))) ++count;
        }
    }
    return count;
}

}  // namespace Brightyard::App::Testing
