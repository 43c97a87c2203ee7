// The kit's example scenes in a window under Xvfb, as a designer opens them with --scene:
// what each shows, counted in colours of the last frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Rendering/Texture.h"
#include "app/Options.h"
#include "app/WindowedRunner.h"

namespace Brightyard::App {
namespace {

namespace fs = std::filesystem;
using Engine::Math::Color32;

struct Region {
    int left, top, right, bottom;  // pixels from the top left of the 540 x 960 picture
};
constexpr Region kWhole{0, 0, 540, 960};

class ExampleScreenshotsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Engine::Platform::DataFolder::SetOverride({});
        fs::remove_all(folder);
    }
    // The last frame of the scene after `seconds`, the pointer fed by the input script if named.
    void Shoot(const std::string& scene, const double seconds, const std::string& input = "") {
        folder = fs::temp_directory_path() / ("brightyard-example-shot-" + scene);
        fs::remove_all(folder);
        Options options;
        options.scene = scene;
        options.seconds = seconds;
        options.seed = 3;
        options.dataDir = (folder / "data").string();
        options.screenshotFile = (folder / "shot.png").string();
        if (!input.empty())
            options.inputFile = std::string(BRIGHTYARD_TEST_INPUT_DIR) + "/" + input;
        ASSERT_EQ(RunWindowed(options), 0);
        std::string error;
        shot = Engine::Rendering::Texture::Load(options.screenshotFile, error);
        ASSERT_TRUE(shot) << error;
        ASSERT_EQ(shot->Width(), 540);
        ASSERT_EQ(shot->Height(), 960);
    }
    // How many pixels of the region pass the test; texture rows count from the bottom.
    int Count(const Region& region, const std::function<bool(const Color32&)>& test) const {
        int count = 0;
        for (int y = region.top; y < region.bottom; ++y) {
            for (int x = region.left; x < region.right; ++x) {
                if (test(shot->GetPixel32(x, shot->Height() - 1 - y))) ++count;
            }
        }
        return count;
    }
    fs::path folder;
    std::shared_ptr<Engine::Rendering::Texture> shot;
};

bool Blue(const Color32& c) {
    return c.b > 200 && c.r < 110 && c.g > 100 && c.g < 170;
}
bool Orange(const Color32& c) {
    return c.r > 200 && c.g > 100 && c.g < 170 && c.b < 80;
}
bool Pink(const Color32& c) {
    return c.r > 170 && c.b > 110 && c.g + 50 < c.r;
}
bool Cyan(const Color32& c) {
    return c.b > 220 && c.g > 180 && c.r < 130;
}
bool RoadGrey(const Color32& c) {
    return c.r > 80 && c.r < 150 && c.g >= c.r && c.g < c.r + 15 && c.b > c.r + 10 &&
           c.b < c.r + 35;
}
bool Yellow(const Color32& c) {
    return c.r > 220 && c.g > 200 && c.b < 120;
}
bool White(const Color32& c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

TEST_F(ExampleScreenshotsTest, TheJoystickSteersAllThreeCharactersAndShowsWhereTheFingerIs) {
    Shoot("JoystickMovement", 1.6, "joystick_drag_up_right.json");
    EXPECT_GT(Count(kWhole, Blue), 800);     // the walker on the lawn
    EXPECT_GT(Count(kWhole, Orange), 1500);  // the climber on the back wall
    EXPECT_GT(Count(kWhole, Pink), 1000);    // the sider on the hedge
    // The ring where the finger went down, (270, 300) from the bottom, and the knob up-right.
    EXPECT_GT(Count({190, 580, 350, 740}, White), 1500);
}

TEST_F(ExampleScreenshotsTest, TheFreeroamWalkerHasWalkedUpAndRight) {
    Shoot("FreeroamMovement", 1.6, "freeroam_drag_up_right.json");
    EXPECT_GT(Count({300, 0, 540, 960}, Blue), 1000);
    EXPECT_LT(Count({0, 0, 270, 960}, Blue), 100);
}

TEST_F(ExampleScreenshotsTest, TheRunnerRunsDownATiledRoad) {
    Shoot("RunnerMovement", 2.5, "runner_steer_right.json");
    EXPECT_GT(Count({150, 450, 390, 700}, Orange), 3000);  // the runner before the camera
    EXPECT_GT(Count({0, 480, 540, 960}, RoadGrey), 60000);
    EXPECT_GT(Count(kWhole, Yellow), 1500);  // centre dashes, repeated along the road
}

TEST_F(ExampleScreenshotsTest, TheRidersAndPostsStandOnAndBesideTheTrack) {
    Shoot("PathFollow", 2.0);
    EXPECT_GT(Count(kWhole, RoadGrey), 40000);
    EXPECT_GT(Count(kWhole, Pink), 300);     // the cart
    EXPECT_GT(Count(kWhole, Cyan), 300);     // the ball
    EXPECT_GT(Count(kWhole, Yellow), 1500);  // lamps and dashes
}

TEST_F(ExampleScreenshotsTest, TheRampAndTheLoopStandAsPlatforms) {
    Shoot("PathPlatform", 1.0);
    EXPECT_GT(Count({0, 380, 540, 560}, RoadGrey), 15000);    // the ramp across the middle
    EXPECT_GT(Count({100, 600, 440, 860}, RoadGrey), 15000);  // the loop before it
    EXPECT_GT(Count(kWhole, Yellow), 800);
}

}  // namespace
}  // namespace Brightyard::App
