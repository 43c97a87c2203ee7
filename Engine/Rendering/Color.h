#pragma once
// Colours as the renderer takes them: float channels 0..1 in an RGBA vector (what game data
// and materials hold), and the engine's 8-bit Rgba8 for texture pixels. Conversions clamp
// and round to the nearest step.
#include "Engine/Math/Rgba8.h"
#include "Engine/Math/Vectors.h"

namespace Engine::Rendering {

using Color = Math::Vector4;
using Rgba8 = Math::Rgba8;

Rgba8 ToRgba8(const Color& color);
Color ToColor(const Rgba8& color);

namespace Colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace Colors

}  // namespace Engine::Rendering
