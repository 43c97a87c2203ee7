#pragma once
// The engine's one colour: float channels, nominally 0..1, in an RGBA vector (what game data,
// materials and lights hold; values outside are kept), beside the 8-bit Rgba8 of texture
// pixels and saved pictures. The conversion to 8 bits clamps each channel (NaN reads 0) and
// rounds to the nearest of 256 steps; from 8 bits it is exact.
#include <optional>
#include <string_view>

#include "Engine/Math/Rgba8.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Math {

using Color = Vector4;

Rgba8 ToRgba8(const Color& color);
Color ToColor(const Rgba8& color);
// "#RRGGBB" or "#RRGGBBAA" (the '#' optional, either case), as Rgba8::FromHex reads it.
std::optional<Color> ColorFromHex(std::string_view text);

namespace Colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};  // transparent black
}  // namespace Colors

}  // namespace Engine::Math
