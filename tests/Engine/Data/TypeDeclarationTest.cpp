// Rules between fields: tested once every key is read, in data assets, nested records, scenes
// and prefab copies, and reported under the field they name.
#include "Engine/Data/TypeDeclaration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/RecordJson.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Platform/Log.h"
#include "FixtureScenes.h"

namespace CheckTest {

using Engine::Data::TypeDeclaration;

bool Ordered(const int low, const int high, std::string& why) {
    if (high >= low) return true;
    why = "high (" + std::to_string(high) + ") is below low (" + std::to_string(low) + ")";
    return false;
}

struct Window {
    int low = 0;
    int high = 0;
    static void Declare(TypeDeclaration<Window>& type) {
        type.Field("low", &Window::low)
            .Field("high", &Window::high)
            .Check("high", [](const Window& self, std::string& why) {
                return Ordered(self.low, self.high, why);
            });
    }
};

struct Schedule {
    std::vector<Window> windows;
    static void Declare(TypeDeclaration<Schedule>& type) {
        type.Field("windows", &Schedule::windows);
    }
};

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
    const Case cases[] = {
        {"CheckTest::Span", R"({"low": 1, "high": 4})", true},
        {"CheckTest::Span", R"({})", true},  // defaults hold
        {"CheckTest::Span", R"({"high": 1, "low": 4})", false},
        {"CheckTest::WideSpan", R"({"low": 9})", false},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"objects": [{"name": "A", "children": [
            {"name": "B", "components": [{"type": ")") +
                                 c.type + R"(", "fields": )" + c.fields + "}]}]}]}";
        Core::Scene scene("Rules");
        Platform::LogCapture log;
        std::string error;
        EXPECT_EQ(SceneFiles::LoadText(text, "scenes/Rules.json", scene, &error), c.loads)
            << text << error;
        if (c.loads) continue;
        for (const std::string& part :
             {std::string("scenes/Rules.json"), std::string("object \"A/B\""),
              "component \"" + std::string(c.type) + "\"", std::string("field \"high\""),
              std::string("is below low")})
            EXPECT_NE(error.find(part), std::string::npos) << "missing " << part << " in " << error;
        EXPECT_TRUE(scene.Objects().empty()) << error;
    }
}

class TypeDeclarationPrefabTest : public DataTest::FixtureScenes {};

TEST_F(TypeDeclarationPrefabTest, AnOverrideThatBreaksARuleIsBlamedOnTheSceneThatWroteIt) {
    // The prefab holds (0, 5); the scene's override lowers "high" below "low".
    const char* scene = R"({"objects": [{"prefab": "prefabs/Span.json", "overrides": [
        {"type": "CheckTest::Span", "fields": {"low": 7}}]}]})";
    Core::Scene built("Rules");
    Platform::LogCapture log;
    std::string error;
    EXPECT_FALSE(SceneFiles::LoadText(scene, "scenes/Overrides.json", built, &error));
    EXPECT_TRUE(error.starts_with("scenes/Overrides.json")) << error;
    EXPECT_NE(error.find("field \"high\""), std::string::npos) << error;
    EXPECT_NE(error.find("high (5) is below low (7)"), std::string::npos) << error;
}

}  // namespace
}  // namespace Engine::Data
