// Rules between fields: tested once every key is read, in data assets, nested records, scenes
// and prefab copies, and reported under the field they name.
#include "Engine/Data/TypeDeclaration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/FieldView.h"
#include "Engine/Data/RecordJson.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Platform/Log.h"
#include "FixtureScenes.h"
#include "TestComponents.h"

namespace CheckTest {

using Engine::Data::TypeDeclaration;

// Equal ends are in order, so (3, 3) passes. On failure the reason carries both values: low 4 with
// high 1 gives "high (1) is below low (4)". On success the reason is left untouched.
bool Ordered(const int low, const int high, std::string& why) {
    if (high >= low) return true;
    why = "high (" + std::to_string(high) + ") is below low (" + std::to_string(low) + ")";
    return false;
}

struct Window {
    int low = 0;
    int high = 0;
    static void Declare(TypeDeclaration<Window>& type) {
        // The first argument of Check is the field the failure is reported under. A bad pair is
        // therefore blamed on "high" even when "low" was the only key written.
        type.Field("low", &Window::low)
            .Field("high", &Window::high)
            .Check("high", [](const Window& self, std::string& why) {
                return Ordered(self.low, self.high, why);
            });
    }
};

// Holds the windows in a list so that a broken rule has to be reported with an index in its path.
struct Schedule {
    std::vector<Window> windows;
    static void Declare(TypeDeclaration<Schedule>& type) {
        type.Field("windows", &Schedule::windows);
    }
};

// Has the same rule as Window, but on a component, so the failure passes through scene loading and
// picks up the object and component names.
class Span : public Engine::Core::Component {
public:
    int low = 0;
    int high = 0;
    static void Declare(TypeDeclaration<Span>& type) {
        type.Field("low", &Span::low)
            .Field("high", &Span::high)
            .Check("high", [](const Span& self, std::string& why) {
                return Ordered(self.low, self.high, why);
            });
    }
};

// Takes its base's rule along with its fields.
class WideSpan : public Span {
public:
    static void Declare(TypeDeclaration<WideSpan>& type) { type.Base<Span>(); }
};

}  // namespace CheckTest

// Registered outside the namespace under the qualified name, which is the spelling scene text
// gives in "type".
ENGINE_COMPONENT(CheckTest::Span);
ENGINE_COMPONENT(CheckTest::WideSpan);

namespace Engine::Data {
namespace {

TEST(TypeDeclarationTest, RecordRulesRunAfterEveryKeyAndNameTheFieldPath) {
    std::string error;
    CheckTest::Schedule schedule;
    // Keys in any order: the rule sees both fields.
    ASSERT_TRUE(RecordJson::Read(R"({"windows": [{"high": 5, "low": 2}, {"low": 3, "high": 3}]})",
                                 schedule, error, "data/Schedule.json"))
        << error;
    EXPECT_EQ(schedule.windows[0].high, 5);

    // The first window is in order and only the second breaks the rule, so the expected path must
    // point at index 1 and not just at the list.
    EXPECT_FALSE(RecordJson::Read(R"({"windows": [{"low": 1, "high": 2}, {"low": 4, "high": 1}]})",
                                  schedule, error, "data/Schedule.json"));
    EXPECT_NE(error.find("data/Schedule.json"), std::string::npos) << error;
    EXPECT_NE(error.find("field \"windows[1].high\""), std::string::npos) << error;
    EXPECT_NE(error.find("high (1) is below low (4)"), std::string::npos) << error;
}

TEST(TypeDeclarationTest, ComponentRulesRefuseTheSceneNamingFileObjectComponentAndField) {
    struct Case {
        const char* type;
        const char* fields;
        bool loads;
    };
    // The last row never writes "high": it stays at its default 0, below the 9 given for "low", so
    // a rule can fail on a field the text left out. That row also shows that WideSpan inherits the
    // rule.
    const Case cases[] = {
        {"CheckTest::Span", R"({"low": 1, "high": 4})", true},
        {"CheckTest::Span", R"({})", true},  // defaults hold
        {"CheckTest::Span", R"({"high": 1, "low": 4})", false},
        {"CheckTest::WideSpan", R"({"low": 9})", false},
    };
    for (const Case& c : cases) {
        // Puts the row's component on B, a child of A, which is why the expected object path is
        // "A/B". The closing brackets must match the nesting, or a failing row would fail on its
        // syntax instead of on the rule.
        const std::string text = std::string(R"({"objects": [{"name": "A", "children": [
            {"name": "B", "components": [{"type": ")") +
                                 c.type + R"(", "fields": )" + c.fields + "}]}]}]}";
        Core::Scene scene("Rules");
        Platform::LogCapture log;
        std::string error;
        EXPECT_EQ(SceneFiles::LoadText(text, "scenes/Rules.json", scene, &error), c.loads)
            << text << error;
        // Rows that load have no error to inspect; the checks below are for refused scenes only.
        if (c.loads) continue;
        for (const std::string& part :
             {std::string("scenes/Rules.json"), std::string("object \"A/B\""),
              "component \"" + std::string(c.type) + "\"", std::string("field \"high\""),
              std::string("is below low")})
            EXPECT_NE(error.find(part), std::string::npos) << "missing " << part << " in " << error;
        // A and B come before the broken component in the text, yet neither may remain after the
        // failure.
        EXPECT_TRUE(scene.Objects().empty()) << error;
    }
}

// A suite of its own is needed because GoogleTest does not let TEST and TEST_F share a suite name,
// and TypeDeclarationTest is already used with TEST.
class TypeDeclarationPrefabTest : public DataTest::FixtureScenes {};

TEST_F(TypeDeclarationPrefabTest, AnOverrideThatBreaksARuleIsBlamedOnTheSceneThatWroteIt) {
    // The prefab holds (0, 5); the scene's override lowers "high" below "low".
    const char* scene = R"({"objects": [{"prefab": "prefabs/Span.json", "overrides": [
        {"type": "CheckTest::Span", "fields": {"low": 7}}]}]})";
    // The override writes only "low", taking it from 0 to 7, while "high" keeps the prefab's 5.
    // The rule has to run on the merged values (7, 5), since neither file breaks it alone.
    Core::Scene built("Rules");
    Platform::LogCapture log;
    std::string error;
    EXPECT_FALSE(SceneFiles::LoadText(scene, "scenes/Overrides.json", built, &error));
    // The message must begin with the scene's name; merely containing it would also pass if the
    // prefab were blamed first.
    EXPECT_TRUE(error.starts_with("scenes/Overrides.json")) << error;
    EXPECT_NE(error.find("field \"high\""), std::string::npos) << error;
    EXPECT_NE(error.find("high (5) is below low (7)"), std::string::npos) << error;
}

}  // namespace
}  // namespace Engine::Data

// ---- ranges ----------------------------------------------------------------------------

namespace Engine::Data {
namespace {

// Puts ranges on a plain number, a vector, a list and an optional, where the limits apply to each
// number held inside. free and cells have no range, so only the limits of their types hold them
// back.
struct Grid {
    int columns = 1;
    float radius = 0.5f;
    Math::Vector3 size{1.0f};
    std::vector<int> counts;
    std::optional<float> spacing;
    float free = 0.0f;
    Math::IntVector2 cells{1, 1};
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
    // 0.01f is slightly below the double 0.01, at about 0.0099999998. Comparing the narrowed float
    // with a bound held as a double would refuse this value, although it sits exactly on the end
    // of the range.
    EXPECT_EQ(grid.radius, 0.01f);
    EXPECT_EQ(grid.size, Math::Vector3(0, 1000, 5));
    EXPECT_EQ(grid.counts, (std::vector<int>{0, 10}));
    // An empty optional never equals a number, so this checks both that spacing was filled and
    // that it holds -5.
    EXPECT_EQ(grid.spacing, -5.0f);
}

TEST(TypeDeclarationTest, ANumberOutsideItsRangeFailsNamingWhereItSits) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is matched as a part of the error. 2147483647 fits a 32-bit int and 1e30 fits a
    // float, so it is the range that refuses them, not the type. The path follows the way the
    // vector was written: keys give "size.z", an array gives "size[1]". In the last row null is
    // fine for the optional spacing, so the error is about radius.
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
        // The same text must fail through the derived record too, which shows that Base brought
        // the ranges along; the wording was already checked on Grid.
        WideGrid wide;
        EXPECT_FALSE(RecordJson::Read(c.json, wide, error, "grid.json")) << c.json;
    }
}

// Without a range, a float still refuses what it would hold as an infinity, and an integer
// vector what its integers cannot hold; the largest float itself round-trips.
TEST(TypeDeclarationTest, NumbersBeyondTheirTypeAreRefused) {
    // The largest float is about 3.4e38, so 1e39 would become an infinity. 2147483648 is one more
    // than a 32-bit int holds, and 1.5 is not a whole number. The size row is also outside its own
    // range of 0 to 1000.
    const char* refused[] = {
        R"({"free": 1e39})",         R"({"free": -1e300})",
        R"({"size": [1, 1e39, 1]})", R"({"cells": [2147483648, 1]})",
        R"({"cells": {"y": 1.5}})",
    };
    for (const char* json : refused) {
        Grid grid;
        std::string error;
        EXPECT_FALSE(RecordJson::Read(json, grid, error)) << json;
        // For the two rows that write free, this shows that the refused number was not stored.
        EXPECT_EQ(grid.free, 0.0f) << json;
    }
    Grid largest;
    largest.free = std::numeric_limits<float>::max();
    Grid read;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(RecordJson::Write(largest), read, error)) << error;
    // The comparison is exact, so Write has to give enough digits to bring back the same float.
    EXPECT_EQ(read.free, std::numeric_limits<float>::max());
    // This short decimal is a little larger than the exact largest float, 3.40282347e38 when
    // rounded, but it still rounds to that float. A strict comparison made before narrowing would
    // refuse it.
    ASSERT_TRUE(RecordJson::Read(R"({"free": -3.4028235e38})", read, error)) << error;
    EXPECT_EQ(read.free, -std::numeric_limits<float>::max());
}

TEST(TypeDeclarationTest, TheInspectorKeepsTheRangeToo) {
    Grid grid;
    std::string error;
    // The views write into grid itself, and the loop picks out "columns", whose range is 1 to 64:
    // 65 is just past the end and 8 is inside.
    for (const FieldView& view : FieldView::Of(grid)) {
        if (view.Name() != "columns") continue;
        EXPECT_FALSE(view.SetFromJson("65", error));
        EXPECT_NE(error.find("out of range"), std::string::npos) << error;
        EXPECT_TRUE(view.SetFromJson("8", error)) << error;
    }
    // The default is 1, so reading 8 here also proves that the loop found a "columns" view and
    // that the accepted value reached the object.
    EXPECT_EQ(grid.columns, 8);
}

// Text holds no number to limit. The struct still compiles, and the mistake surfaces as a
// std::logic_error when RecordOf is asked for the record.
struct Misdeclared {
    std::string name;
    static void Declare(TypeDeclaration<Misdeclared>& type) {
        type.Field("name", &Misdeclared::name).Range(0, 1);
    }
};

TEST(TypeDeclarationTest, ARangeOnAFieldWithoutNumbersIsADeclarationError) {
    EXPECT_THROW(RecordOf<Misdeclared>(), std::logic_error);
}

// A plain int always has some value and cannot be null, so Required is refused on it when the
// record is built.
struct RequiredNumber {
    int count = 0;
    static void Declare(TypeDeclaration<RequiredNumber>& type) {
        type.Field("count", &RequiredNumber::count).Required();
    }
};

TEST(TypeDeclarationTest, OnlyAReferenceOrAssetCanBeRequired) {
    EXPECT_THROW(RecordOf<RequiredNumber>(), std::logic_error);
}

// A record that holds a required asset: left out or null, the read names it.
struct Rig {
    std::shared_ptr<const DataTest::Settings> settings;
    float reach = 0;
    static void Declare(TypeDeclaration<Rig>& type) {
        // Required belongs to settings only; reach can be left out without an error.
        type.Field("settings", &Rig::settings).Required().Field("reach", &Rig::reach);
    }
};
// Nests Rig in a list so that the error has to give the full path, "rigs[0].settings", and not
// just the field's name.
struct Yard {
    std::vector<Rig> rigs;
    static void Declare(TypeDeclaration<Yard>& type) { type.Field("rigs", &Yard::rigs); }
};

TEST(TypeDeclarationTest, ARequiredFieldLeftOutOrNullFailsTheRecordNamingIt) {
    // The first text leaves the key out and the second writes null; both must give the same
    // message. The second also omits reach, which is not reported because it is optional.
    for (const char* json : {R"({"rigs": [{"reach": 2}]})", R"({"rigs": [{"settings": null}]})"}) {
        Yard yard;
        std::string error;
        EXPECT_FALSE(RecordJson::Read(json, yard, error, "yard.json")) << json;
        EXPECT_NE(error.find("yard.json: field \"rigs[0].settings\": required"), std::string::npos)
            << error;
    }
}

}  // namespace
}  // namespace Engine::Data
