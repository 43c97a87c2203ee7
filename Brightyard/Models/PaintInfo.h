#pragma once
// One pixel of the wall: the paint colour it takes, and whether the spray has reached it yet.
#include "Engine/Rendering/Color.h"

namespace Brightyard::Models {

struct PaintInfo {
    explicit PaintInfo(const Engine::Rendering::Color& color) : color(color) {}

    bool isPainted = false;
    Engine::Rendering::Color color;
};

}  // namespace Brightyard::Models
