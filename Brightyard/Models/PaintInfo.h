#pragma once
// One pixel of the wall: the paint colour it takes, and whether the spray has reached it yet.
#include "Engine/Math/Color.h"

namespace Brightyard::Models {

struct PaintInfo {
    explicit PaintInfo(const Engine::Math::Color& color) : color(color) {}

    bool isPainted = false;
    Engine::Math::Color color;
};

}  // namespace Brightyard::Models
