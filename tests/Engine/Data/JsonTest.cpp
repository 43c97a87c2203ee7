/*
 * Checks the edges of ParseJson and JsonWriter: extreme numbers, deep nesting, comments,
 * byte-order marks, damaged text and values JSON cannot hold. ParseJson returns false and fills in
 * an error text when it refuses its input, so the failure tests look for the reason, and in places
 * the line and column, inside that text. Shortest and Nested build inputs for the parser.
 */
#include "Engine/Data/Json.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace Engine::Data {
namespace {

std::string Shortest(double value) {
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308.
    // to_chars writes no terminator, so the string is cut at the returned pointer.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// A depth of 2 gives [[]].
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

// Each double written in its shortest form reads back as the very same double.
TEST(JsonTest, EveryDoubleReadsBackExactly) {
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double value;
        const std::uint64_t bits = random();
        // Random bits reach every exponent, the very small subnormal numbers included, which
        // evenly spread values would hardly touch.
        std::memcpy(&value, &bits, sizeof value);
        // Infinities and NaN have no form in JSON.
        if (!std::isfinite(value)) continue;
        const std::string text = Shortest(value);
        JsonDocument document;
        std::string error;
        ASSERT_TRUE(ParseJson(text, document, error)) << text << ": " << error;
        ASSERT_EQ(document.GetDouble(), value) << text;
    }
}

TEST(JsonTest, NumbersKeepTheirKindAndLongOnesDoNotOverrun) {
    struct Case {
        std::string text;
        bool integer;  // read as a 64-bit integer
        double value;
    };
    // This is 1e-349, below the smallest double above zero (about 4.9e-324), so it reads as zero.
    const std::string tiny = "0." + std::string(348, '0') + "1";
    // The first two are the largest unsigned and the smallest signed 64-bit integer; one more than
    // the first falls back to a double. A plain -0 is an integer and loses its sign, while the
    // tiny negative fraction is a double and keeps it.
    const Case cases[] = {
        {"18446744073709551615", true, 18446744073709551615.0},
        {"-9223372036854775808", true, -9223372036854775808.0},
        {"18446744073709551616", false, 18446744073709551616.0},
        {"-0", true, 0.0},
        {"2.5e-3", false, 0.0025},
        {tiny, false, 0.0},
        {"-" + tiny, false, -0.0},
        {"1e-400", false, 0.0},
        {"0." + std::string(5000, '3'), false, 1.0 / 3.0},
        {"1" + std::string(300, '0'), false, 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        JsonDocument document;
        std::string error;
        ASSERT_TRUE(ParseJson("[" + c.text + "]", document, error)) << error;
        const JsonValue& number = document[0];
        EXPECT_EQ(number.IsInt64() || number.IsUint64(), c.integer);
        EXPECT_EQ(number.GetDouble(), c.value);
        // The comparison above takes 0.0 and -0.0 as equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(number.GetDouble()), std::signbit(c.value));
    }
}

TEST(JsonTest, MalformedTextAndTooLargeNumbersFailWithTheirPlace) {
    struct Case {
        std::string text;
        const char* reason;
    };
    // The place depends on the fault: 1e400 is reported at its first digit, column 7, but the
    // broken tru only where it breaks off, at the brace in column 10. The unclosed brackets are
    // refused for their depth, before the missing end is noticed.
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": 1e400}", "line 2, column 7: Number too big"},
        {"[1" + std::string(400, '0') + "]", "Number too big"},
        {"[-1.8e308]", "the number -1.8e308 is too large for a double"},
        {"{\"a\": tru}", "line 1, column 10: Invalid value"},
        {"", "document is empty"},
        {"[1] 2", "line 1, column 5"},
        {Nested(kMaxJsonDepth + 1), "nested deeper than 128 arrays and objects"},
        {Nested(200000), "nested deeper than 128"},
        {std::string(200000, '[') + "{\"a\": ", "nested deeper than 128"},
        // A byte-order mark cut short is no mark: the file is damaged, not empty.
        {"\xEF\xBB{}", "line 1, column 1: Invalid value"},
        {"\xEF{}", "line 1, column 1: Invalid value"},
        {"\xBB\xBF{}", "line 1, column 1: Invalid value"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF{}", "line 1, column 4: Invalid value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        JsonDocument document;
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, document, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(JsonTest, AWholeByteOrderMarkIsSkipped) {
    JsonDocument document;
    std::string error;
    ASSERT_TRUE(ParseJson("\xEF\xBB\xBF{\"a\": 1}", document, error)) << error;
    EXPECT_EQ(document["a"].GetInt(), 1);
    EXPECT_FALSE(ParseJson("\xEF\xBB\xBF{\"a\": tru}", document, error));
    // The mark's three bytes count as columns: the same fault without a mark is at column 10, here
    // at 10 + 3 = 13.
    EXPECT_NE(error.find("line 1, column 13"), std::string::npos) << error;
}

TEST(JsonTest, NestingUpToTheCapAndCommentsAreRead) {
    JsonDocument document;
    std::string error;
    // Exactly the cap still passes; the failure cases above show that one level more does not.
    ASSERT_TRUE(ParseJson(Nested(kMaxJsonDepth), document, error)) << error;
    ASSERT_TRUE(ParseJson("// a designer's note\n{\"a\": /* inline */ [1, 2, {\"b\": null}]}",
                          document, error))
        << error;
    EXPECT_EQ(document["a"].Size(), 3u);
    EXPECT_TRUE(document["a"][2]["b"].IsNull());
}

// NaN or an infinity in a written file shows as null, which a reader of numbers refuses,
// rather than as a zero that would hide it.
TEST(JsonTest, NonFiniteNumbersAreWrittenAsNull) {
    JsonWriter writer(0);
    writer.BeginArray();
    writer.Float(std::numeric_limits<float>::quiet_NaN());
    writer.Float(-std::numeric_limits<float>::infinity());
    writer.Double(std::numeric_limits<double>::infinity());
    // Negative zero is written without its sign.
    writer.Float(-0.0f);
    writer.Float(0.5f);
    writer.EndArray();
    EXPECT_EQ(writer.Text(), "[null,null,null,0,0.5]");
}

}  // namespace
}  // namespace Engine::Data
