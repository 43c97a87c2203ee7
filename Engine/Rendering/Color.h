#pragma once
// Colours: float channels 0..1 (Color, an RGBA vector) for materials and UI, and 8-bit
// channels (Color32) for texture pixels. Conversions round to the nearest step.
#include <cstdint>

#include "Engine/Math/Vectors.h"

namespace Engine::Rendering {

using Color = Math::Vector4;

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

Color32 ToColor32(const Color& color);
Color ToColor(const Color32& color);

namespace Colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace Colors

}  // namespace Engine::Rendering
