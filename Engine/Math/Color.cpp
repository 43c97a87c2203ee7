/*
 * Holds the colour conversions that need rounding or parsing, and the clamped blend that forwards
 * to LerpUnclamped.
 */
#include "Engine/Math/Color.h"

#include <cmath>

#include "Engine/Math/Mathf.h"

namespace Engine::Math {

namespace {

std::uint8_t ToByte(const float channel) {
    if (!(channel > 0.0f)) return 0;  // NaN too
    // 0.5 becomes 127.5, which lround takes up to 128; 2.0 is clamped first and gives 255.
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color32 Color::ToColor32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::optional<Color> Color::FromHex(const std::string_view text) {
    const std::optional<Color32> parsed = Color32::FromHex(text);
    if (!parsed) return std::nullopt;
    return Color(*parsed);
}

Color Color::Lerp(const Color& from, const Color& to, const float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

}  // namespace Engine::Math
