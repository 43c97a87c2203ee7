// The play command's picture of the shipped yard, under Xvfb: the floor, the player, the
// starting batteries and the HUD are where a player sees them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Rendering/Texture.h"
#include "app/Options.h"
#include "app/Windowed/ScreenshotReading.h"
#include "app/WindowedRunner.h"

namespace Brightyard::App {
namespace {

namespace fs = std::filesystem;
using Engine::Math::Color32;

class GameScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / "brightyard-game-screenshot";
        fs::remove_all(folder);
        Options options;
        options.seconds = 1.0;
        options.seed = 3;
        options.dataDir = (folder / "data").string();
        options.screenshotFile = (folder / "shot.png").string();
        ASSERT_EQ(RunWindowed(options), 0);
        std::string error;
        shot = Engine::Rendering::Texture::Load(options.screenshotFile, error);
        ASSERT_TRUE(shot) << error;
        ASSERT_EQ(shot->Width(), 540);
        ASSERT_EQ(shot->Height(), 960);
    }
    void TearDown() override {
        Engine::Platform::DataFolder::SetOverride({});
        fs::remove_all(folder);
    }
    int Count(const Testing::Region& region,
              const std::function<bool(const Color32&)>& test) const {
        return Testing::CountPixels(*shot, region, test);
    }
    fs::path folder;
    std::shared_ptr<Engine::Rendering::Texture> shot;
};

bool Grass(const Color32& c) {
    return c.g > c.r + 40 && c.g > c.b + 60;
}
bool Blue(const Color32& c) {
    return c.b > c.r + 80 && c.b > c.g + 30;
}
bool BatteryGreen(const Color32& c) {
    return c.g > 150 && c.r < 140 && c.b < 110 && c.g > c.r + 60;
}
bool White(const Color32& c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

TEST_F(GameScreenshotTest, ShowsTheYardThePlayerTheBatteriesAndTheHud) {
    EXPECT_GT(Count({0, 600, 140, 960}, Grass), 20000);        // the lawn beside the path
    EXPECT_GT(Count({230, 420, 310, 540}, Blue), 400);         // the player in the middle
    EXPECT_GT(Count({40, 320, 180, 420}, BatteryGreen), 150);  // the starting batteries
    EXPECT_GT(Count({25, 25, 55, 60}, BatteryGreen), 40);      // the battery counter's icon
    EXPECT_GT(Count({200, 30, 340, 65}, White), 150);          // "LEVEL 1"
}

}  // namespace
}  // namespace Brightyard::App
