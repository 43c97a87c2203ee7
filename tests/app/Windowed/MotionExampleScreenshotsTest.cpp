// The kit's example scenes in a window under Xvfb, as a designer opens them with --scene:
// what each shows, counted in colours of the last frame.
#include <gtest/gtest.h>

#include <string>

#include "app/Windowed/ScreenshotTest.h"

namespace Brightyard::App {
namespace {

using Engine::Math::Rgba8;
using Testing::Region;

constexpr Region kWhole{0, 0, 540, 960};

using MotionExampleScreenshotsTest = Testing::ScreenshotTest;

bool Blue(const Rgba8& c) {
    return c.b > 200 && c.r < 110 && c.g > 100 && c.g < 170;
}
bool Orange(const Rgba8& c) {
    return c.r > 200 && c.g > 100 && c.g < 170 && c.b < 80;
}
// Lit or in the hedge's shadow.
bool Pink(const Rgba8& c) {
    return c.r > 130 && c.b > 90 && c.g + 50 < c.r;
}
bool Cyan(const Rgba8& c) {
    return c.b > 220 && c.g > 180 && c.r < 130;
}
bool RoadGrey(const Rgba8& c) {
    return c.r > 80 && c.r < 150 && c.g >= c.r && c.g < c.r + 15 && c.b > c.r + 10 &&
           c.b < c.r + 35;
}
bool Yellow(const Rgba8& c) {
    return c.r > 220 && c.g > 200 && c.b < 120;
}
bool White(const Rgba8& c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

TEST_F(MotionExampleScreenshotsTest, TheJoystickSteersAllThreeCharactersAndShowsWhereTheFingerIs) {
    ShootScene("JoystickMovement", 1.6, "joystick_drag_up_right.json");
    EXPECT_GT(Count(kWhole, Blue), 800);     // the walker on the lawn
    EXPECT_GT(Count(kWhole, Orange), 1500);  // the climber on the back wall
    EXPECT_GT(Count(kWhole, Pink), 1000);    // the sider on the hedge
    // The ring where the finger went down, (270, 300) from the bottom, and the knob up-right.
    EXPECT_GT(Count({190, 580, 350, 740}, White), 1500);
}

TEST_F(MotionExampleScreenshotsTest, TheFreeroamWalkerHasWalkedUpAndRight) {
    ShootScene("FreeroamMovement", 1.6, "freeroam_drag_up_right.json");
    EXPECT_GT(Count({300, 0, 540, 960}, Blue), 1000);
    EXPECT_LT(Count({0, 0, 270, 960}, Blue), 100);
}

TEST_F(MotionExampleScreenshotsTest, TheRunnerRunsDownATiledRoad) {
    ShootScene("RunnerMovement", 2.5, "runner_steer_right.json");
    EXPECT_GT(Count({150, 450, 390, 700}, Orange), 3000);  // the runner before the camera
    EXPECT_GT(Count({0, 480, 540, 960}, RoadGrey), 60000);
    EXPECT_GT(Count(kWhole, Yellow), 1500);  // centre dashes, repeated along the road
}

TEST_F(MotionExampleScreenshotsTest, TheRidersAndPostsStandOnAndBesideTheTrack) {
    ShootScene("PathFollow", 2.0);
    EXPECT_GT(Count(kWhole, RoadGrey), 40000);
    EXPECT_GT(Count(kWhole, Pink), 300);     // the cart
    EXPECT_GT(Count(kWhole, Cyan), 300);     // the ball
    EXPECT_GT(Count(kWhole, Yellow), 1500);  // lamps and dashes
}

TEST_F(MotionExampleScreenshotsTest, TheRampAndTheLoopStandAsPlatforms) {
    ShootScene("PathPlatform", 1.0);
    EXPECT_GT(Count({0, 380, 540, 560}, RoadGrey), 15000);    // the ramp across the middle
    EXPECT_GT(Count({100, 600, 440, 860}, RoadGrey), 15000);  // the loop before it
    EXPECT_GT(Count(kWhole, Yellow), 800);
}

}  // namespace
}  // namespace Brightyard::App
