#pragma once
// An 8-bit-per-channel colour, as saved pixels and data files hold it. FromHex reads the
// "#RRGGBB" and "#RRGGBBAA" forms (the '#' optional, either case); anything else is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Math {

struct Rgba8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Rgba8() = default;
    constexpr Rgba8(const std::uint8_t r, const std::uint8_t g, const std::uint8_t b,
                    const std::uint8_t a = 255)
        : r(r), g(g), b(b), a(a) {}

    static std::optional<Rgba8> FromHex(std::string_view text);
    // "#RRGGBBAA", upper case.
    std::string ToHex() const;

    friend constexpr bool operator==(const Rgba8&, const Rgba8&) = default;
};

}  // namespace Engine::Math
