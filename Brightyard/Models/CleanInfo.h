#pragma once
// One pixel of a car's clean picture: its colour, and whether the brush has washed it yet.
#include "Engine/Math/Color.h"

namespace Brightyard::Models {

struct CleanInfo {
    explicit CleanInfo(const Engine::Math::Color& color) : color(color) {}

    bool isCleaned = false;
    Engine::Math::Color color;
};

}  // namespace Brightyard::Models
