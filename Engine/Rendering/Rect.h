#pragma once
// An axis-aligned rectangle: position of its lower-left corner and its size.
#include "Engine/Math/Vectors.h"

namespace Engine::Rendering {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    Math::Vector2 Min() const { return {x, y}; }
    Math::Vector2 Max() const { return {x + width, y + height}; }
    Math::Vector2 Size() const { return {width, height}; }
    Math::Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    bool Contains(const Math::Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace Engine::Rendering
