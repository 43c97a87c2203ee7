#include "Engine/Data/SceneDump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Data/SceneFiles.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"
#include "FixtureScenes.h"
#include "TestComponents.h"

namespace Engine::Data {
namespace {

// Drops every state field (named "_..." by convention): state is dumped but never loaded.
void StripState(JsonValue& value) {
    if (value.IsArray()) {
        for (auto& element : value.GetArray())
            StripState(element);
    } else if (value.IsObject()) {
        // By position: rapidjson 1.1's iterator comparisons are ambiguous in C++20.
        for (rapidjson::SizeType i = 0; i < value.MemberCount();) {
            const auto member = value.MemberBegin() + i;
            if (member->name.GetString()[0] == '_') {
                value.EraseMember(member);
            } else {
                StripState(member->value);
                ++i;
            }
        }
    }
}

using SceneDumpTest = DataTest::FixtureScenes;

TEST_F(SceneDumpTest, DumpNamesEveryObjectFieldAndStateWithReferencesAsPaths) {
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    for (int i = 0; i < 3; ++i)
        runtime.Frame(1.0f / 60.0f);
    JsonDocument dump;
    std::string error;
    ASSERT_TRUE(ParseJson(SceneDump::ToJson(runtime.ActiveScene()), dump, error)) << error;
    EXPECT_STREQ(dump["scene"].GetString(), "Yard");
    const JsonValue& yard = dump["objects"][1];
    EXPECT_STREQ(yard["name"].GetString(), "Yard");
    const JsonValue& stack = yard["children"][0];
    EXPECT_STREQ(stack["name"].GetString(), "Stack");
    EXPECT_TRUE(stack["active"].GetBool());
    EXPECT_NEAR(stack["worldPosition"]["x"].GetDouble(), 16.0, 1e-4);
    EXPECT_NEAR(stack["worldPosition"]["z"].GetDouble(), -2.0, 1e-4);
    const JsonValue& mover = stack["components"][0];
    EXPECT_STREQ(mover["type"].GetString(), "DataTest::Mover");
    const JsonValue& fields = mover["fields"];
    EXPECT_EQ(fields["speed"].GetDouble(), 2.5);
    EXPECT_STREQ(fields["target"].GetString(), "Manager");
    EXPECT_STREQ(fields["anchor"].GetString(), "Yard/Crates/Crate[1]");
    EXPECT_STREQ(fields["buildable"].GetString(), "Yard/Site");
    EXPECT_STREQ(fields["settings"].GetString(), "data/Settings.json");
    EXPECT_STREQ(fields["spawn"].GetString(), "prefabs/Crate.json");
    EXPECT_STREQ(fields["onDone"][0]["method"].GetString(), "Add");
    EXPECT_STREQ(fields["onDone"][0]["component"].GetString(), "DataTest::Counter");
    EXPECT_EQ(fields["_ticks"].GetInt(), 3);  // state, after three frames
    EXPECT_TRUE(fields["_awakeSawReferences"].GetBool());

    const JsonValue& hidden = yard["children"][4];
    EXPECT_FALSE(hidden["active"].GetBool());
    EXPECT_FALSE(hidden["components"][0]["enabled"].GetBool());
    EXPECT_STREQ(yard["children"][2]["children"][2]["name"].GetString(), "Spare");
    EXPECT_FALSE(yard["children"][2]["children"][2]["activeInHierarchy"].GetBool());
}

TEST_F(SceneDumpTest, LoadingTheDumpGivesTheSameScene) {
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    for (int i = 0; i < 3; ++i)
        runtime.Frame(1.0f / 60.0f);
    const std::string first = SceneDump::ToJson(runtime.ActiveScene());

    Core::Scene copy("Yard");
    std::string error;
    ASSERT_TRUE(SceneFiles::LoadText(first, "dump.json", copy, &error)) << error;
    const std::string second = SceneDump::ToJson(copy);
    Core::Scene again("Yard");
    ASSERT_TRUE(SceneFiles::LoadText(second, "dump2.json", again, &error)) << error;
    // Once state has been left behind, the dump is a fixed point: text for text.
    EXPECT_EQ(SceneDump::ToJson(again), second);

    // Configuration, structure, poses and references survive the first round; state is
    // recomputed by the new copy's own life.
    JsonDocument a;
    JsonDocument b;
    ASSERT_TRUE(ParseJson(first, a, error));
    ASSERT_TRUE(ParseJson(second, b, error));
    StripState(a);
    StripState(b);
    EXPECT_TRUE(a == b) << first << "\n----\n" << second;
    EXPECT_NE(first, second);  // the ticks of the first scene's frames
}

// A value gone NaN in play shows in the dump as null, not as a zero that would hide it; loading
// the dump back refuses it.
TEST_F(SceneDumpTest, ANotANumberShowsAsNull) {
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    auto* mover = runtime.ActiveScene().FindComponent<DataTest::Mover>();
    ASSERT_NE(mover, nullptr);
    mover->speed = std::nanf("");
    mover->offset.y = std::numeric_limits<float>::infinity();
    const std::string dump = SceneDump::ToJson(runtime.ActiveScene());
    EXPECT_NE(dump.find("\"speed\": null"), std::string::npos);
    EXPECT_NE(dump.find("\"y\": null"), std::string::npos);
    Core::Scene again("Again");
    std::string error;
    Platform::LogCapture log;
    EXPECT_FALSE(SceneFiles::LoadText(dump, "dump.json", again, &error));
    EXPECT_NE(error.find("wrong type: expected a number, got null"), std::string::npos) << error;
}

TEST_F(SceneDumpTest, WritesTheFileWhole) {
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    const auto file = std::filesystem::temp_directory_path() / "brightyard-dump-test.json";
    ASSERT_TRUE(SceneDump::Write(runtime.ActiveScene(), file));
    std::string text;
    ASSERT_TRUE(Platform::Files::Read(file, text));
    EXPECT_EQ(text, SceneDump::ToJson(runtime.ActiveScene()));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace Engine::Data
