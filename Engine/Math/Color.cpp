#include "Engine/Math/Color.h"

#include <cmath>

#include "Engine/Math/Scalar.h"

namespace Engine::Math {

namespace {

std::uint8_t ToByte(const float channel) {
    if (!(channel > 0.0f)) return 0;  // NaN too
    return static_cast<std::uint8_t>(std::lround(Scalar::Clamp01(channel) * 255.0f));
}

}  // namespace

Rgba8 Color::ToRgba8() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::optional<Color> Color::FromHex(const std::string_view text) {
    const std::optional<Rgba8> parsed = Rgba8::FromHex(text);
    if (!parsed) return std::nullopt;
    return Color(*parsed);
}

Color Color::Lerp(const Color& from, const Color& to, const float t) {
    return LerpUnclamped(from, to, Scalar::Clamp01(t));
}

}  // namespace Engine::Math
