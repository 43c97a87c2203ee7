// The kit's example scenes, each opened by name and run headless, read back from the dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Platform/Log.h"
#include "app/PlayTest.h"
#include "app/SceneDumpReading.h"
#include "app/Session.h"

namespace Brightyard::App {
namespace {

using Engine::Platform::LogCapture;
using Engine::Platform::LogLevel;
using nlohmann::json;
using Testing::Fields;
using Testing::FindObject;

float Distance(const json& a, const json& b) {
    const float dx = a["x"].get<float>() - b["x"].get<float>();
    const float dy = a["y"].get<float>() - b["y"].get<float>();
    const float dz = a["z"].get<float>() - b["z"].get<float>();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

class ExampleScenesTest : public Testing::PlayTest {
protected:
    json Run(const std::string& scene, const double seconds) {
        Options options = Headless(seconds);
        options.scene = scene;
        const json dump = RunAndDump(options);
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, LogLevel::Error) << line.text;
        return dump;
    }
    LogCapture log;
};

TEST_F(ExampleScenesTest, EveryExampleIsListedBesideTheGame) {
    const std::vector<std::string> names = Session::SceneNames();
    for (const char* name : {"Game", "Rope", "SoftBody", "Spawner", "WorldUtilities"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(ExampleScenesTest, RopesHangAtTheirStretchLimitAndOneSwingsBehindItsAnchor) {
    const json dump = Run("Rope", 3.0);
    const json& objects = dump["objects"];
    const std::string rope = "Brightyard::Utils::RopeController";
    const json& still = Fields(objects, "StillRope", rope)["allRopeSections"];
    ASSERT_EQ(still.size(), 7u);
    float length = 0.0f;
    for (size_t i = 1; i < still.size(); ++i)
        length += Distance(still[i]["pos"], still[i - 1]["pos"]);
    EXPECT_NEAR(length, 6.6f, 1e-3f);
    EXPECT_NEAR(Distance(FindObject(objects, "StillWeight")->at("worldPosition"), still[0]["pos"]),
                0.0f, 1e-5f);

    const json& swing = Fields(objects, "SwingRope", rope)["allRopeSections"];
    ASSERT_EQ(swing.size(), 7u);
    const json& anchor = FindObject(objects, "SwingAnchor")->at("worldPosition");
    EXPECT_NEAR(Distance(swing[6]["pos"], anchor), 0.0f, 1e-5f);
    EXPECT_GT(std::abs(swing[0]["pos"]["x"].get<float>() - anchor["x"].get<float>()), 0.2f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Wanted: 6 Actual: 6.6"));
}

TEST_F(ExampleScenesTest, SoftBodiesRestUntilPokedThenWobble) {
    const auto moving = [](const json& vertices) {
        return std::count_if(vertices.begin(), vertices.end(),
                             [](const json& v) { return v["Velocity"]["x"].get<float>() != 0.0f; });
    };
    const std::string soft = "Hollowpine::Scripts::Gameplay::SoftBody";
    const json before = Run("SoftBody", 0.4);  // the first poke comes at 0.5 s
    const json& resting = Fields(before["objects"], "Jelly", soft)["softBodyVertices"];
    ASSERT_FALSE(resting.empty());
    EXPECT_EQ(moving(resting), 0);

    const json after = Run("SoftBody", 0.8);
    const json& wobbling = Fields(after["objects"], "Jelly", soft)["softBodyVertices"];
    EXPECT_EQ(wobbling.size(), resting.size());
    EXPECT_EQ(moving(wobbling), static_cast<long>(wobbling.size()));
    EXPECT_EQ(
        Fields(after["objects"], "Jelly", "Hollowpine::Scripts::Examples::PokeMotion")["_pokes"],
        1);
}

TEST_F(ExampleScenesTest, CratesRainOnThePadAndGemsFillTheGridUntilItIsFull) {
    const json dump = Run("Spawner", 4.5);
    const json& objects = dump["objects"];
    const json& spawner =
        Fields(objects, "CrateSpawner", "Hollowpine::Scripts::Examples::CrateSpawner");
    EXPECT_EQ(spawner["SpawnedObjects"].size(), 8u);
    EXPECT_EQ(spawner["_spawnCount"], 0);
    const json& pad = Fields(objects, "Pad", "Hollowpine::Scripts::Examples::TaskPad");
    EXPECT_TRUE(pad["_isTriggered"].get<bool>());
    EXPECT_GE(pad["_fired"].get<int>(), 4);

    const json& source = Fields(objects, "GemSource", "Hollowpine::Scripts::Examples::GemSource");
    ASSERT_EQ(source["Slots"].size(), 6u);
    const json& at = FindObject(objects, "GemSource")->at("worldPosition");
    for (const json& slot : source["Slots"]) {
        ASSERT_FALSE(slot["obj"].is_null());
        const json* gem = FindObject(objects, slot["obj"].get<std::string>());
        ASSERT_TRUE(gem) << slot["obj"];
        // Dropped on the navigation mesh around the source, not around the world origin.
        EXPECT_LT(Distance(gem->at("worldPosition"), at), 1.5f);
    }
    EXPECT_EQ(source["_created"], 6);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Cannot create pickup, slots full!"), 1u);
}

TEST_F(ExampleScenesTest, TheSmallBehavioursEachLeaveTheirMark) {
    const json dump = Run("WorldUtilities", 2.4);
    const json& objects = dump["objects"];
    EXPECT_EQ(FindObject(objects, "Tower"), nullptr);  // exploded at 2 s, the shell gone
    int bricks = 0;
    float highest = 0.0f;
    for (const json& object : objects) {
        if (object["name"] != "Brick") continue;  // cut loose: at the scene's root now
        ++bricks;
        highest = std::max(highest, object["worldPosition"]["y"].get<float>());
    }
    EXPECT_EQ(bricks, 6);
    EXPECT_GT(highest, 2.0f);  // thrown up, the top of the tower stood at 1.25

    const json* grove = FindObject(objects, "Grove");
    ASSERT_TRUE(grove);
    std::vector<float> scales;
    for (const json& tree : grove->at("children"))
        scales.push_back(tree["transform"]["scale"]["x"].get<float>());
    EXPECT_NE(*std::min_element(scales.begin(), scales.end()),
              *std::max_element(scales.begin(), scales.end()));

    const json& line = Fields(objects, "Wire", "Engine::Rendering::LineRenderer");
    EXPECT_GT(line["positions"].size(), 20u);  // four markers, smoothed
    EXPECT_EQ(
        Fields(objects, "Wire", "Brightyard::Utils::CurvedLineRenderer")["_linePositions"].size(),
        4u);
    const json& lamp = Fields(objects, "Lamp", "Engine::Rendering::MeshRenderer");
    EXPECT_NE(lamp["materials"][0], "materials/examples/lamp.json");  // its own tinted copy
}

}  // namespace
}  // namespace Brightyard::App
