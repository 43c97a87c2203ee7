// The yard scene as shipped, played headless through the pointer only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
#include "app/HeadlessRunner.h"

namespace Brightyard::App {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const json* FindObject(const json& objects, const std::string& path) {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const json& object : objects) {
        if (object["name"] != head) continue;
        if (slash == std::string::npos) return &object;
        if (object.contains("children"))
            return FindObject(object["children"], path.substr(slash + 1));
    }
    return nullptr;
}

const json* FindFields(const json& object, const std::string& type) {
    for (const json& component : object["components"]) {
        if (component["type"] == type) return &component["fields"];
    }
    return nullptr;
}

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("brightyard-game-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        Engine::Platform::DataFolder::SetOverride({});
        fs::remove_all(folder);
    }
    json Run(double seconds, const std::string& input) {
        Options options;
        options.headless = true;
        options.seconds = seconds;
        options.seed = 7;
        options.dataDir = folder.string();
        options.dumpSceneFile = (folder / "dump.json").string();
        if (!input.empty())
            options.inputFile = std::string(BRIGHTYARD_TEST_INPUT_DIR) + "/" + input;
        EXPECT_EQ(RunHeadless(options), 0);
        std::ifstream in(options.dumpSceneFile);
        return json::parse(in);
    }
    fs::path folder;
};

TEST_F(GameSceneTest, LoadsWithoutErrorsAndHandsOutTheStartingBatteries) {
    Engine::Platform::LogCapture log;
    const json dump = Run(0.5, "");
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, Engine::Platform::LogLevel::Error) << line.text;
    const json& objects = dump["objects"];
    const json* stack = FindObject(objects, "StartingStack");
    ASSERT_TRUE(stack);
    EXPECT_TRUE((*stack)["activeInHierarchy"].get<bool>());
    EXPECT_EQ((*FindFields(*stack, "Brightyard::Gameplay::Areas::StackArea"))["_items"].size(), 5u);
    const json* level = FindObject(objects, "Canvas/GamePanel/LevelBar/Label");
    ASSERT_TRUE(level);
    EXPECT_EQ((*FindFields(*level, "Engine::UI::Text"))["text"], "LEVEL 1");
}

TEST_F(GameSceneTest, DragIntoTheStartingStackCollectsEveryBattery) {
    const json dump = Run(3.0, "collect_starting_batteries.json");
    const json& objects = dump["objects"];
    const json* back = FindObject(objects, "Player/Back");
    ASSERT_TRUE(back);
    const json& items = (*FindFields(*back, "Brightyard::Gameplay::Areas::StackArea"))["_items"];
    EXPECT_EQ(items.size(), 5u);
    const json* counter = FindObject(objects, "Canvas/GamePanel/Counters/Battery");
    ASSERT_TRUE(counter);
    EXPECT_EQ((*FindFields(*counter, "Brightyard::Gameplay::UI::UIValue"))["_value"], items.size());
    EXPECT_EQ((*FindFields(*FindObject(objects, "Canvas/GamePanel/Counters/Water"),
                           "Brightyard::Gameplay::UI::UIValue"))["_value"],
              0);
    const json* stack = FindObject(objects, "StartingStack");
    ASSERT_TRUE(stack);
    EXPECT_FALSE((*stack)["activeInHierarchy"].get<bool>());
}

TEST_F(GameSceneTest, StandingInTheReceiveAreaHandsOverTheCarriedBatteries) {
    const json dump = Run(5.0, "collect_and_deliver_batteries.json");
    const json& objects = dump["objects"];
    const auto itemsOf = [&](const std::string& path) {
        return (*FindFields(*FindObject(objects, path),
                            "Brightyard::Gameplay::Areas::StackArea"))["_items"]
            .size();
    };
    EXPECT_EQ(itemsOf("Player/Back"), 0u);
    EXPECT_EQ(itemsOf("BatteryDrop"), 5u);
    EXPECT_EQ((*FindFields(*FindObject(objects, "Canvas/GamePanel/Counters/Battery"),
                           "Brightyard::Gameplay::UI::UIValue"))["_value"],
              0);
    const json* tile = FindObject(objects, "BatteryDrop/Inspector/Tile/Count");
    ASSERT_TRUE(tile);
    EXPECT_EQ((*FindFields(*tile, "Engine::UI::Text"))["text"], "5/6");
}

}  // namespace
}  // namespace Brightyard::App
