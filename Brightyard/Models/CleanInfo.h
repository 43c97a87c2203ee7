#pragma once
// One pixel of a car's clean picture: its colour, and whether the brush has washed it yet.
#include "Engine/Rendering/Color.h"

namespace Brightyard::Models {

struct CleanInfo {
    explicit CleanInfo(const Engine::Rendering::Color& color) : color(color) {}

    bool isCleaned = false;
    Engine::Rendering::Color color;
};

}  // namespace Brightyard::Models
