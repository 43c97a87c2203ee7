// The play command's picture of the shipped yard, under Xvfb: the floor, the player, the
// starting batteries and the HUD are where a player sees them.
#include <gtest/gtest.h>

#include "app/Windowed/ScreenshotTest.h"

namespace Brightyard::App {
namespace {

using Engine::Math::Color32;

class GameScreenshotTest : public Testing::ScreenshotTest {
protected:
    void SetUp() override {
        Options options;
        options.seconds = 1.0;
        Shoot(options, "game");
    }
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
