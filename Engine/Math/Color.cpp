/*
 * Converts colours between float channels and bytes; hex text goes through the byte form first, so
 * a parsed channel is a multiple of 1/255.
 */
#include "Engine/Math/Color.h"

#include <cmath>

#include "Engine/Math/Scalar.h"

namespace Engine::Math {

namespace {

std::uint8_t ToByte(const float channel) {
    if (!(channel > 0.0f)) return 0;  // NaN too
    // Clamping first keeps the rounded value within a byte: 0.5 gives 127.5, which lround takes up
    // to 128.
    return static_cast<std::uint8_t>(std::lround(Scalar::Clamp01(channel) * 255.0f));
}

}  // namespace

Rgba8 ToRgba8(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(const Rgba8& color) {
    return Color{color.r, color.g, color.b, color.a} / 255.0f;
}

std::optional<Color> ColorFromHex(const std::string_view text) {
    const std::optional<Rgba8> parsed = Rgba8::FromHex(text);
    if (!parsed) return std::nullopt;
    return ToColor(*parsed);
}

}  // namespace Engine::Math
