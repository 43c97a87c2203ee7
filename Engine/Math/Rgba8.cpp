/*
 * Reads and writes colours as hex text; the parser checks the length and each digit before it
 * builds a colour, so bad input gives nullopt, not a partial result.
 */
#include "Engine/Math/Rgba8.h"

#include <array>

#include <spdlog/fmt/fmt.h>

namespace Engine::Math {

namespace {

int HexDigit(const char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Rgba8> Rgba8::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // An even length also keeps text[i + 1] in range below.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Six digits fill just three entries, leaving alpha opaque.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // "8F" gives 8 * 16 + 15 = 143.
        channels[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Rgba8{channels[0], channels[1], channels[2], channels[3]};
}

std::string Rgba8::ToHex() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", r, g, b, a);
}

}  // namespace Engine::Math
