#include "Engine/Data/TypeDeclaration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Data/FieldView.h"
#include "Engine/Data/RecordJson.h"

namespace Engine::Data {
namespace {

struct Grid {
    int columns = 1;
    float radius = 0.5f;
    Math::Vector3 size{1.0f};
    std::vector<int> counts;
    std::optional<float> spacing;
    float free = 0.0f;
    Math::Vector2Int cells{1, 1};
    static void Declare(TypeDeclaration<Grid>& type) {
        type.Field("columns", &Grid::columns)
            .Range(1, 64)
            .Field("radius", &Grid::radius)
            .Range(0.01, 100)
            .Field("size", &Grid::size)
            .Range(0, 1000)
            .Field("counts", &Grid::counts)
            .Range(0, 10)
            .Field("spacing", &Grid::spacing)
            .Range(-5, 5)
            .Field("free", &Grid::free)
            .Field("cells", &Grid::cells);
    }
};

// Takes the base's ranges with its fields.
struct WideGrid : Grid {
    static void Declare(TypeDeclaration<WideGrid>& type) { type.Base<Grid>(); }
};

TEST(TypeDeclarationTest, ValuesAtTheEndsOfARangeAreRead) {
    Grid grid;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(R"({"columns": 64, "radius": 0.01, "size": [0, 1000, 5],
                                     "counts": [0, 10], "spacing": -5})",
                                 grid, error))
        << error;
    EXPECT_EQ(grid.columns, 64);
    EXPECT_EQ(grid.radius, 0.01f);
    EXPECT_EQ(grid.size, Math::Vector3(0, 1000, 5));
    EXPECT_EQ(grid.counts, (std::vector<int>{0, 10}));
    EXPECT_EQ(grid.spacing, -5.0f);
}

TEST(TypeDeclarationTest, ANumberOutsideItsRangeFailsNamingWhereItSits) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"columns": 2147483647})",
         "grid.json: field \"columns\": out of range: expected a number from 1 to 64, got the "
         "number 2147483647"},
        {R"({"columns": -800})", "field \"columns\": out of range"},
        {R"({"columns": 0})", "field \"columns\": out of range"},
        {R"({"radius": 1e9})",
         "field \"radius\": out of range: expected a number from 0.01 to 100"},
        {R"({"radius": 0})", "field \"radius\": out of range"},
        {R"({"size": {"x": 1, "z": 1e30}})", "field \"size.z\": out of range"},
        {R"({"size": [1, -1, 1]})", "field \"size[1]\": out of range"},
        {R"({"counts": [1, 2, 11]})", "field \"counts[2]\": out of range"},
        {R"({"spacing": 5.5})", "field \"spacing\": out of range"},
        // The type still has its say where the range has none.
        {R"({"columns": "many"})", "field \"columns\": wrong type"},
        {R"({"spacing": null, "radius": "x"})", "field \"radius\": wrong type"},
    };
    for (const Case& c : cases) {
        Grid grid;
        std::string error;
        EXPECT_FALSE(RecordJson::Read(c.json, grid, error, "grid.json")) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
        WideGrid wide;
        EXPECT_FALSE(RecordJson::Read(c.json, wide, error, "grid.json")) << c.json;
    }
}

// Without a range, a float still refuses what it would hold as an infinity, and an integer
// vector what its integers cannot hold; the largest float itself round-trips.
TEST(TypeDeclarationTest, NumbersBeyondTheirTypeAreRefused) {
    const char* refused[] = {
        R"({"free": 1e39})",         R"({"free": -1e300})",
        R"({"size": [1, 1e39, 1]})", R"({"cells": [2147483648, 1]})",
        R"({"cells": {"y": 1.5}})",
    };
    for (const char* json : refused) {
        Grid grid;
        std::string error;
        EXPECT_FALSE(RecordJson::Read(json, grid, error)) << json;
        EXPECT_EQ(grid.free, 0.0f) << json;
    }
    Grid largest;
    largest.free = std::numeric_limits<float>::max();
    Grid read;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(RecordJson::Write(largest), read, error)) << error;
    EXPECT_EQ(read.free, std::numeric_limits<float>::max());
    ASSERT_TRUE(RecordJson::Read(R"({"free": -3.4028235e38})", read, error)) << error;
    EXPECT_EQ(read.free, -std::numeric_limits<float>::max());
}

TEST(TypeDeclarationTest, TheInspectorKeepsTheRangeToo) {
    Grid grid;
    std::string error;
    for (const FieldView& view : FieldView::Of(grid)) {
        if (view.Name() != "columns") continue;
        EXPECT_FALSE(view.SetFromJson("65", error));
        EXPECT_NE(error.find("out of range"), std::string::npos) << error;
        EXPECT_TRUE(view.SetFromJson("8", error)) << error;
    }
    EXPECT_EQ(grid.columns, 8);
}

struct Misdeclared {
    std::string name;
    static void Declare(TypeDeclaration<Misdeclared>& type) {
        type.Field("name", &Misdeclared::name).Range(0, 1);
    }
};

TEST(TypeDeclarationTest, ARangeOnAFieldWithoutNumbersIsADeclarationError) {
    EXPECT_THROW(RecordOf<Misdeclared>(), std::logic_error);
}

}  // namespace
}  // namespace Engine::Data
