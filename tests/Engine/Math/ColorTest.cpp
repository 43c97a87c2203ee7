/*
 * Checks the conversions between float colours, 8-bit colours and hex text, with most weight on
 * input outside the normal range: values past 0 to 1, NaN and malformed strings. Hex parsing
 * returns an optional, so a bad string gives no value instead of a default colour.
 */
#include "Engine/Math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine::Math {
namespace {

TEST(ColorTest, ConvertsToAndFromEightBits) {
    // Rounds to nearest: 0.5 * 255 = 127.5 becomes 128.
    EXPECT_EQ(Rgba8(255, 0, 128, 255), ToRgba8(Color(1.0f, 0.0f, 0.5f, 1.0f)));
    // Values are clamped before scaling, so -0.5 gives 0 and 2.0 gives 255; 0.001 * 255 = 0.255
    // rounds down to 0.
    EXPECT_EQ(Rgba8(0, 255, 0, 0), ToRgba8(Color(-0.5f, 2.0f, 0.001f, 0.0f)));
    // NaN fails every comparison and can slip through a plain clamp; it has to come out as 0.
    EXPECT_EQ(Rgba8(0, 0, 0, 255),
              ToRgba8(Color(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 1.0f)));
    const Color back = ToColor(Rgba8(51, 102, 255, 0));
    EXPECT_FLOAT_EQ(0.2f, back.r);
    EXPECT_FLOAT_EQ(0.4f, back.g);
    EXPECT_FLOAT_EQ(1.0f, back.b);
    EXPECT_FLOAT_EQ(0.0f, back.a);
    // Every byte value must survive the trip through float. The counter is an int because a
    // uint8_t would wrap at 255 and never end the loop.
    for (int v = 0; v < 256; ++v) {
        const Rgba8 c(static_cast<std::uint8_t>(v), 0, 0);
        ASSERT_EQ(c, ToRgba8(ToColor(c)));
    }
}

TEST(ColorTest, NamedColoursAreOpaqueButClear) {
    EXPECT_EQ(Rgba8(255, 255, 255, 255), ToRgba8(Colors::White));
    EXPECT_EQ(Rgba8(0, 0, 0, 255), ToRgba8(Colors::Black));
    EXPECT_EQ(Color(0.0f, 0.0f, 0.0f, 0.0f), Colors::Clear);
}

TEST(ColorTest, ParsesHexColours) {
    EXPECT_EQ(Rgba8(0x12, 0xAB, 0xef, 255), Rgba8::FromHex("#12ABef"));
    EXPECT_EQ(Rgba8(1, 2, 3, 4), Rgba8::FromHex("#01020304"));
    EXPECT_EQ(Rgba8(255, 255, 255, 255), Rgba8::FromHex("FFFFFF"));
    // Only 6 or 8 hex digits after at most one # are accepted; the list tries 0, 5, 7 and 9
    // digits, a non-hex letter, an inner space and a doubled #.
    for (const char* bad :
         {"", "#", "#12345", "#1234567", "#GG0000", "#12 456", "##123456", "#123456789", "red"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Rgba8::FromHex(bad).has_value());
        EXPECT_FALSE(ColorFromHex(bad).has_value());
    }
    EXPECT_EQ("#12ABEF80", Rgba8(0x12, 0xAB, 0xEF, 0x80).ToHex());
    EXPECT_EQ(Rgba8(0x12, 0xAB, 0xEF, 0x80), Rgba8::FromHex(Rgba8(0x12, 0xAB, 0xEF, 0x80).ToHex()));
    const std::optional<Color> red = ColorFromHex("#FF000080");
    ASSERT_TRUE(red.has_value());
    EXPECT_FLOAT_EQ(1.0f, red->r);
    EXPECT_FLOAT_EQ(0.0f, red->g);
    // 0x80 is 128, and 128 / 255 is about 0.502, not exactly one half.
    EXPECT_NEAR(0.502f, red->a, 1e-3f);
    EXPECT_FLOAT_EQ(1.0f, ColorFromHex("00FF00")->a);  // no alpha given: opaque
}

}  // namespace
}  // namespace Engine::Math
