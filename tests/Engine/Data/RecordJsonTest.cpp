/*
 * Writes typed records to JSON and reads them back, checking exact text, exact values and the
 * wording of errors. The sample records list their members through a static Declare, which gives
 * the key names and the order in which they are written. Tests that expect a refusal look for
 * parts of the error text, not the whole of it. The later tests aim at pixel lists, whose result
 * must not depend on how the text around and inside them is spaced.
 */
#include "Engine/Data/RecordJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math/Rgba8.h"

namespace Engine::Data {
namespace {

// Written to JSON as its number, so Water becomes 1, while reading also takes the name. A number
// with no entry, such as 7, is refused.
enum class Kind { Battery = 0, Water = 1, Paint = 2 };
ENGINE_ENUM(Kind, Battery, Water, Paint)

using Math::Rgba8;

// Used both behind a pointer and as a list element, so that error paths such as
// requirements[1].count have a nested member to name.
struct Requirement {
    Kind type = Kind::Battery;
    int count = 0;
    int completed = 0;
    static void Declare(TypeDeclaration<Requirement>& type) {
        type.Field("type", &Requirement::type)
            .Field("count", &Requirement::count)
            .Field("completed", &Requirement::completed);
    }
};

// Float channels by name: the colour form a data type may declare besides the engine's own.
struct Tint {
    // There is no Declare here, yet it is written as an object with the keys r, g, b and a, and is
    // also read from a hex string, each byte divided by 255.
    float r = 1, g = 1, b = 1, a = 1;
};

// Holds one field of each kind under test. An unset inventory or requirement is left out of the
// written text, while the other declared fields, state aside, are written even when empty or zero.
struct Progress {
    int level = 0;
    std::optional<std::vector<Kind>> inventory;
    bool built = false;
    std::shared_ptr<Requirement> requirement;
    std::vector<Requirement> requirements;
    std::vector<Math::Vector3> positions;
    std::vector<Rgba8> pixels;
    // Written with the keys x, y, z and w, but also read from r, g, b and a, or from a hex colour.
    Math::Vector4 rgba{0.0f};
    Tint tint;
    float progress = 0;
    double precise = 0;
    std::string label;
    int hidden = 0;
    // The order of these calls is the order of the keys in the text, not the order of the members:
    // tint is written before rgba although rgba is the earlier member.
    static void Declare(TypeDeclaration<Progress>& type) {
        type.Field("level", &Progress::level)
            .Field("inventory", &Progress::inventory)
            .Field("built", &Progress::built)
            .Field("requirement", &Progress::requirement)
            .Field("requirements", &Progress::requirements)
            .Field("positions", &Progress::positions)
            .Field("pixels", &Progress::pixels)
            .Field("tint", &Progress::tint)
            .Field("rgba", &Progress::rgba)
            .Field("progress", &Progress::progress)
            .Field("precise", &Progress::precise)
            .Field("label", &Progress::label)
            .State("_hidden", &Progress::hidden);
    }
};

// Gives each field except rgba a value unlike its default, so that a field lost between writing
// and reading shows up.
Progress Sample() {
    Progress sample;
    sample.level = 3;
    sample.inventory = std::vector<Kind>{Kind::Water, Kind::Paint};
    sample.built = true;
    sample.requirement = std::make_shared<Requirement>(Requirement{Kind::Paint, 4, 1});
    sample.requirements = {{Kind::Battery, 5, 2}, {Kind::Water, 1, 0}};
    sample.positions = {{1.5f, -2.0f, 0.1f}};
    sample.pixels = {{255, 0, 128, 255}};
    sample.tint = {0.25f, 0.5f, 0.75f, 1.0f};
    sample.progress = 0.1f;
    // A third has no finite decimal form, so it reads back equal only if enough digits are
    // written.
    sample.precise = 1.0 / 3.0;
    // The quote and the line break must be escaped in the text and restored on reading.
    sample.label = "quote \" and\nnewline";
    sample.hidden = 9;
    return sample;
}

TEST(RecordJsonTest, WritesKeysInDeclarationOrderPrettyPrintedWithoutState) {
    Progress small;
    small.level = 2;
    small.requirements = {{Kind::Water, 3, 1}};
    // Pins the default layout: four spaces a level, an empty list as [] on one line, whole floats
    // without a fraction, and enums as numbers. The unset inventory and requirement have no key at
    // all.
    const std::string expected = R"({
    "level": 2,
    "built": false,
    "requirements": [
        {
            "type": 1,
            "count": 3,
            "completed": 1
        }
    ],
    "positions": [],
    "pixels": [],
    "tint": {
        "r": 1,
        "g": 1,
        "b": 1,
        "a": 1
    },
    "rgba": {
        "x": 0,
        "y": 0,
        "z": 0,
        "w": 0
    },
    "progress": 0,
    "precise": 0,
    "label": ""
})";
    EXPECT_EQ(RecordJson::Write(small), expected);
}

TEST(RecordJsonTest, RoundTripKeepsEveryValueExactly) {
    const Progress sample = Sample();
    Progress read;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(RecordJson::Write(sample), read, error)) << error;
    EXPECT_EQ(read.level, 3);
    // Stops the test if the optional is empty, since the next check dereferences it.
    ASSERT_TRUE(read.inventory.has_value());
    EXPECT_EQ(*read.inventory, (std::vector<Kind>{Kind::Water, Kind::Paint}));
    EXPECT_TRUE(read.built);
    ASSERT_TRUE(read.requirement);
    EXPECT_EQ(read.requirement->type, Kind::Paint);
    EXPECT_EQ(read.requirement->count, 4);
    EXPECT_EQ(read.requirement->completed, 1);
    ASSERT_EQ(read.requirements.size(), 2u);
    EXPECT_EQ(read.requirements[0].count, 5);
    EXPECT_EQ(read.requirements[1].type, Kind::Water);
    EXPECT_EQ(read.positions, sample.positions);
    ASSERT_EQ(read.pixels.size(), 1u);
    EXPECT_EQ(read.pixels[0].b, 128);
    EXPECT_EQ(read.tint.g, 0.5f);
    EXPECT_EQ(read.progress, 0.1f);  // shortest round-trip form, read at full precision
    EXPECT_EQ(read.precise, 1.0 / 3.0);
    EXPECT_EQ(read.label, sample.label);
    EXPECT_EQ(read.hidden, 0);  // state is never written or read
    // Comparing the two texts also covers what is not checked one by one above, such as rgba and
    // the other tint channels. The hidden values differ, 9 against 0, but do not reach the text.
    EXPECT_EQ(RecordJson::Write(read), RecordJson::Write(sample));
}

TEST(RecordJsonTest, EmptyListIsSetMissingKeyLeavesFieldUnset) {
    Progress read;
    // Set to something other than the default, so that a reader which reset missing fields to
    // their defaults would be caught.
    read.level = 7;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(R"({"inventory": [], "positions": []})", read, error)) << error;
    ASSERT_TRUE(read.inventory.has_value());
    EXPECT_TRUE(read.inventory->empty());
    EXPECT_EQ(read.level, 7);
    EXPECT_FALSE(read.requirement);

    Progress untouched;
    ASSERT_TRUE(RecordJson::Read("{}", untouched, error)) << error;
    EXPECT_FALSE(untouched.inventory.has_value());
    // An unset optional is left out, so it stays unset across a save and a load.
    EXPECT_EQ(RecordJson::Write(untouched).find("inventory"), std::string::npos);
}

TEST(RecordJsonTest, AcceptsNamesArraysAndHexForms) {
    Progress read;
    std::string error;
    // The values come in forms other than the written one: an enum by name, vectors as arrays or
    // with their keys in another order, and colours as hex strings or number lists.
    ASSERT_TRUE(RecordJson::Read(R"({"requirements": [{"type": "Paint"}],
                                     "positions": [[1, 2, 3], {"y": 5, "z": 0, "x": 0}],
                                     "pixels": ["#FF8000", [1, 2, 3, 4]],
                                     "tint": "#00FF0080",
                                     "rgba": {"r": 0.5, "a": 1, "g": 0, "b": 0}})",
                                 read, error))
        << error;
    EXPECT_EQ(read.requirements[0].type, Kind::Paint);
    EXPECT_EQ(read.positions[0], Math::Vector3(1, 2, 3));
    EXPECT_EQ(read.positions[1], Math::Vector3(0, 5, 0));
    // The green pair 80 in #FF8000 is 128. The string has no alpha pair, so alpha is filled in as
    // 255.
    EXPECT_EQ(read.pixels[0].g, 128);
    EXPECT_EQ(read.pixels[0].a, 255);
    EXPECT_EQ(read.pixels[1].a, 4);
    EXPECT_FLOAT_EQ(read.tint.g, 1.0f);
    // The alpha pair 80 is 128, which a float channel holds as 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(read.tint.a, 128.0f / 255.0f);
    EXPECT_EQ(read.rgba, Math::Vector4(0.5f, 0, 0, 1));
    ASSERT_TRUE(RecordJson::Read(R"({"rgba": "#FF000080"})", read, error)) << error;
    EXPECT_FLOAT_EQ(read.rgba.w, 128.0f / 255.0f);
}

// A vector or colour takes every part: one left out would keep whatever the field held.
TEST(RecordJsonTest, VectorsAndColoursWithPartsLeftOutAreRefused) {
    struct Case {
        const char* json;
        const char* field;
        const char* reason;
    };
    // Too many numbers are refused just as too few are. A doubled key does not make up for a
    // missing one: the entry with x, x and y has three members, yet z is still reported missing.
    const Case cases[] = {
        {R"({"positions": [[1, 0]]})", "field \"positions[0]\"", "expected 3 numbers"},
        {R"({"positions": [[]]})", "field \"positions[0]\"", "got 0"},
        {R"({"positions": [{"x": 1, "y": 0}]})", "field \"positions[0]\"", "missing key \"z\""},
        {R"({"positions": [{"x": 1, "x": 2, "y": 0}]})", "field \"positions[0]\"",
         "missing key \"z\""},
        {R"({"positions": [[1, 2, 3, 4]]})", "field \"positions[0]\"", "got 4"},
        {R"({"tint": {"a": 1}})", "field \"tint\"", "missing key \"r\""},
        {R"({"tint": [1, 1, 1]})", "field \"tint\"", "expected 4 numbers"},
        {R"({"rgba": {"a": 1}})", "field \"rgba\"", "missing key \"r\""},
        {R"({"rgba": [0.5]})", "field \"rgba\"", "expected 4 numbers"},
        {R"({"pixels": [[1, 2, 3]]})", "field \"pixels[0]\"", "expected 4"},
        {R"({"pixels": [{"r": 1, "g": 2, "b": 3}]})", "field \"pixels[0]\"", "missing key \"a\""},
    };
    for (const Case& c : cases) {
        // The record and the error are new for each case, so a message left by one cannot satisfy
        // the next.
        Progress read;
        std::string error;
        EXPECT_FALSE(RecordJson::Read(c.json, read, error, "data.json")) << c.json;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(RecordJsonTest, ErrorsNameTheLabelAndTheFieldPath) {
    struct Case {
        const char* json;
        const char* field;
        const char* reason;
    };
    // Paths join member names and list indices. In requirements[1].count, element 0 is an empty
    // but valid record, so the index has to be counted and not assumed. For a bad part of a vector
    // or pixel the path stops at the element, as in positions[0].
    const Case cases[] = {
        {R"({"level": "three"})", "field \"level\"", "wrong type"},
        {R"({"level": 1.5})", "field \"level\"", "integer"},
        {R"({"requirements": [{}, {"count": true}]})", "field \"requirements[1].count\"",
         "wrong type"},
        {R"({"requirements": [{"type": "Gold"}]})", "field \"requirements[0].type\"", "Gold"},
        {R"({"requirements": [{"type": 7}]})", "field \"requirements[0].type\"", "7"},
        {R"({"levle": 1})", "field \"levle\"", "unknown field"},
        {R"({"pixels": [[300, 0, 0, 0]]})", "field \"pixels[0]\"", "0 to 255"},
        {R"({"positions": [{"q": 1}]})", "field \"positions[0]\"", "unknown key"},
    };
    for (const Case& c : cases) {
        Progress read;
        std::string error;
        EXPECT_FALSE(RecordJson::Read(c.json, read, error, "data.json")) << c.json;
        EXPECT_NE(error.find("data.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    Progress read;
    std::string error;
    EXPECT_FALSE(RecordJson::Read("{\"level\": 1,\n  \"built\": tru}", read, error, "data.json"));
    EXPECT_NE(error.find("data.json: malformed JSON at line 2"), std::string::npos) << error;
}

// Pictures are cut out of the text before it is parsed; whatever the spacing, comments and
// strings around them, they read back exactly, and what is not the written form still goes to
// the parser (read, or refused with the field's path and the right line).
TEST(RecordJsonTest, PicturesReadExactlyInAnySpacingAndBadOnesAreRefusedByField) {
    // The label text and both comments hold brackets that look like the start of a picture, so a
    // search that ignored strings and comments would cut in the wrong place. The line comment ends
    // with the first line, and the pixels key follows it.
    const char* spaced = R"({"label": "a [ {\"r\": 1} string", // a [ comment
        "pixels" : [ {"r":0,"g" : 9,"b":255 , "a":128},
                     {"r": 10, "g": 200, "b": 3, "a": 0} ] /* [ {"r": 5} */, "level": 2})";
    Progress read;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(spaced, read, error)) << error;
    EXPECT_EQ(read.pixels, (std::vector<Rgba8>{{0, 9, 255, 128}, {10, 200, 3, 0}}));
    EXPECT_EQ(read.label, "a [ {\"r\": 1} string");
    EXPECT_EQ(read.level, 2);

    // Other key orders and forms are not the written form, yet are pictures all the same.
    ASSERT_TRUE(RecordJson::Read(R"({"pixels": [{"a": 1, "b": 2, "g": 3, "r": 4}, "#0A0B0C"]})",
                                 read, error))
        << error;
    EXPECT_EQ(read.pixels, (std::vector<Rgba8>{{4, 3, 2, 1}, {10, 11, 12, 255}}));

    // The first pixel is good in each text and the second is not: 256 is one above a byte's range,
    // -1 is one below it, and 1.5 is not whole. The error must therefore name index 1.
    const char* bad[] = {
        R"({"pixels": [{"r": 1, "g": 2, "b": 3, "a": 4}, {"r": 256, "g": 0, "b": 0, "a": 0}]})",
        R"({"pixels": [{"r": 1, "g": 2, "b": 3, "a": 4}, {"r": -1, "g": 0, "b": 0, "a": 0}]})",
        R"({"pixels": [{"r": 1, "g": 2, "b": 3, "a": 4}, {"r": 1.5, "g": 0, "b": 0, "a": 0}]})"};
    for (const char* json : bad) {
        EXPECT_FALSE(RecordJson::Read(json, read, error, "data.json")) << json;
        EXPECT_NE(error.find("pixels[1]"), std::string::npos) << error;
    }
    const std::string lines =
        "{\"pixels\": [\n{\"r\": 1,\n\"g\": 2,\n\"b\": 3,\n\"a\": 4}\n],\n\"built\": tru}";
    EXPECT_FALSE(RecordJson::Read(lines, read, error, "data.json"));
    EXPECT_NE(error.find("line 7"), std::string::npos) << error;
}

// A long picture is read by the fast path once its first pixel shows the written form; a pixel
// in any other spacing, or one the parser must refuse, is met by the general reader, so a picture
// reads the same, and fails with the same field and line, whichever path reads it.
TEST(RecordJsonTest, LongPicturesReadTheSameAndFailTheSameOnEitherPath) {
    Progress sample;
    // The casts wrap at 256, so values vary in size and number of digits. Pixel 700 gets red 4900
    // mod 256 = 36, green 188, blue 255 - 188 = 67, and alpha 255, as 700 is not a multiple of 3.
    for (int i = 0; i < 3000; ++i)
        sample.pixels.push_back({static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i),
                                 static_cast<std::uint8_t>(255 - i % 256),
                                 static_cast<std::uint8_t>(i % 3 ? 255 : 0)});
    sample.level = 4;
    // The n-th "r" key of the text, where the pixel [n] begins.
    const auto red = [](const std::string& text, const int n) {
        // The first search starts at 1, which skips only the opening brace, and each later one
        // starts just past the last hit. The loop runs n + 1 times, so 0 finds the first pixel.
        // Counting works because no "r" key comes before the pixels; the one in tint comes after
        // them.
        size_t at = 0;
        for (int i = 0; i <= n; ++i)
            at = text.find("\"r\"", at + 1);
        return at;
    };
    for (const int indent : {0, 2, 4}) {
        SCOPED_TRACE("indent " + std::to_string(indent));
        const std::string text = RecordJson::Write(sample, indent);
        Progress read;
        std::string error;
        ASSERT_TRUE(RecordJson::Read(text, read, error)) << error;
        EXPECT_EQ(read.pixels, sample.pixels);
        EXPECT_EQ(read.level, 4);

        // Other spacing half-way, then the written form again.
        std::string spaced = text;
        spaced.insert(red(spaced, 1500), " \t ");
        // The position is looked up in the text already changed by the insert above, so it is
        // still right. Adding 3 steps over the quoted key and puts the spaces before the colon.
        spaced.insert(red(spaced, 2999) + 3, "  ");
        ASSERT_TRUE(RecordJson::Read(spaced, read, error)) << error;
        EXPECT_EQ(read.pixels, sample.pixels);

        // The red digits of pixel [n] replaced by `digits`, or its "r" key by `key`.
        struct Bad {
            // Each case sets either digits or key, and a null pointer marks the one not used.
            int pixel;
            const char* digits;
            const char* key;
        };
        // The pixels lie at the second place, around the middle and at the very end of the list.
        // 256 and 1000 are too large for a byte and -2 is too small. 1e2 is refused although it
        // equals 100, because it is not written as a whole number.
        const Bad bad[] = {{700, "256", nullptr}, {702, "3.5", nullptr},    {2999, "1e2", nullptr},
                           {1000, "-2", nullptr}, {1200, nullptr, "\"x\""}, {1, "1000", nullptr},
                           {701, "01", nullptr}};  // no JSON: the parser's, at its line
        for (const Bad& b : bad) {
            std::string broken = text;
            const size_t key = red(broken, b.pixel);
            // Both positions are taken before the text is changed. The key holds no digit, so the
            // first digit after it begins the red value.
            const size_t digits = broken.find_first_of("0123456789", key);
            if (b.key) {
                broken.replace(key, 3, b.key);
            } else {
                // Replaces the whole run of digits, however long. Changing just the first digit of
                // 36 to 256 would give 2566.
                broken.replace(digits, broken.find_first_not_of("0123456789", digits) - digits,
                               b.digits);
            }
            EXPECT_FALSE(RecordJson::Read(broken, read, error, "data.json")) << b.pixel;
            // The edit starts at the digits or swaps in a key of equal length, so this offset is
            // still valid in the changed text. The line is the number of breaks before it, plus
            // one.
            const std::string line = std::to_string(
                std::count(broken.begin(), broken.begin() + static_cast<long>(digits), '\n') + 1);
            const std::string expected = std::string(b.digits ? b.digits : "") == "01"
                                             ? "malformed JSON at line " + line + ","
                                             : "pixels[" + std::to_string(b.pixel) + "]";
            EXPECT_NE(error.find(expected), std::string::npos) << error;
        }
        // A fault after the picture is placed in the text as written.
        std::string late = text;
        // Puts a stray word between the key and its colon, well after the picture. The 7 is the
        // length of the key with its two quotes.
        late.replace(late.rfind("\"label\""), 7, "\"label\" tru");
        const size_t lines = static_cast<size_t>(
            std::count(late.begin(), late.begin() + static_cast<long>(late.rfind("tru")), '\n'));
        EXPECT_FALSE(RecordJson::Read(late, read, error, "data.json"));
        EXPECT_NE(error.find("line " + std::to_string(lines + 1) + ","), std::string::npos)
            << error;
    }
}

// A list of records that merely look like pixels, beside a real picture, reads as records.
struct Swatch {
    // Has the keys of a pixel in the same order, but int members declared like those of any other
    // record.
    int r = 0, g = 0, b = 0, a = 0;
    static void Declare(TypeDeclaration<Swatch>& type) {
        type.Field("r", &Swatch::r)
            .Field("g", &Swatch::g)
            .Field("b", &Swatch::b)
            .Field("a", &Swatch::a);
    }
};
struct Palette {
    // Declared first, so the list of look-alikes stands before the real picture in the text, and a
    // reader that took the first such list for the picture would fail.
    std::vector<Swatch> swatches;
    std::vector<Rgba8> picture;
    static void Declare(TypeDeclaration<Palette>& type) {
        type.Field("swatches", &Palette::swatches).Field("picture", &Palette::picture);
    }
};

TEST(RecordJsonTest, RecordsShapedLikePixelsBesideAPictureReadAsRecords) {
    Palette palette;
    palette.swatches = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    palette.picture = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    const std::string text = RecordJson::Write(palette);
    // The tight writer and the record writer give the same text for the same values.
    const size_t split = text.find("\"picture\"");
    ASSERT_NE(split, std::string::npos);
    // Each slice runs from a list's opening bracket up to its closing one. The elements are
    // written as objects, so no inner bracket ends a slice early, and searching from split on
    // finds the picture's list.
    EXPECT_EQ(text.substr(text.find('['), text.find(']') - text.find('[')),
              text.substr(text.find('[', split), text.find(']', split) - text.find('[', split)));
    Palette read;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(text, read, error)) << error;
    ASSERT_EQ(read.swatches.size(), 2u);
    EXPECT_EQ(read.swatches[1].a, 8);
    EXPECT_EQ(read.picture, palette.picture);
}

}  // namespace
}  // namespace Engine::Data
