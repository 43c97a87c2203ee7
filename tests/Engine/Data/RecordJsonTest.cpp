#include "Engine/Data/RecordJson.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Color32.h"

namespace Engine::Data {
namespace {

enum class Kind { Battery = 0, Water = 1, Paint = 2 };
ENGINE_ENUM(Kind, Battery, Water, Paint)

using Math::Color;
using Math::Color32;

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

struct Progress {
    int level = 0;
    std::optional<std::vector<Kind>> inventory;
    bool built = false;
    std::shared_ptr<Requirement> requirement;
    std::vector<Requirement> requirements;
    std::vector<Math::Vector3> positions;
    std::vector<Color32> pixels;
    Math::Vector4 rgba{0.0f};
    Color tint{1, 1, 1, 1};
    float progress = 0;
    double precise = 0;
    std::string label;
    int hidden = 0;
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
    sample.precise = 1.0 / 3.0;
    sample.label = "quote \" and\nnewline";
    sample.hidden = 9;
    return sample;
}

TEST(RecordJsonTest, WritesKeysInDeclarationOrderPrettyPrintedWithoutState) {
    Progress small;
    small.level = 2;
    small.requirements = {{Kind::Water, 3, 1}};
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
    EXPECT_EQ(RecordJson::Write(read), RecordJson::Write(sample));
}

TEST(RecordJsonTest, EmptyListIsSetMissingKeyLeavesFieldUnset) {
    Progress read;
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
    ASSERT_TRUE(RecordJson::Read(R"({"requirements": [{"type": "Paint"}],
                                     "positions": [[1, 2, 3], {"y": 5}],
                                     "pixels": ["#FF8000", [1, 2, 3, 4]],
                                     "tint": "#00FF0080",
                                     "rgba": {"r": 0.5, "a": 1}})",
                                 read, error))
        << error;
    EXPECT_EQ(read.requirements[0].type, Kind::Paint);
    EXPECT_EQ(read.positions[0], Math::Vector3(1, 2, 3));
    EXPECT_EQ(read.positions[1], Math::Vector3(0, 5, 0));
    EXPECT_EQ(read.pixels[0].g, 128);
    EXPECT_EQ(read.pixels[0].a, 255);
    EXPECT_EQ(read.pixels[1].a, 4);
    EXPECT_FLOAT_EQ(read.tint.g, 1.0f);
    EXPECT_FLOAT_EQ(read.tint.a, 128.0f / 255.0f);
    EXPECT_EQ(read.rgba, Math::Vector4(0.5f, 0, 0, 1));
    ASSERT_TRUE(RecordJson::Read(R"({"rgba": "#FF000080"})", read, error)) << error;
    EXPECT_FLOAT_EQ(read.rgba.w, 128.0f / 255.0f);
}

TEST(RecordJsonTest, ErrorsNameTheLabelAndTheFieldPath) {
    struct Case {
        const char* json;
        const char* field;
        const char* reason;
    };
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

}  // namespace
}  // namespace Engine::Data
