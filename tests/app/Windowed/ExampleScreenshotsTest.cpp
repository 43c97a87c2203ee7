// The kit's example scenes in a window under Xvfb, as a designer opens them: what each shows on
// its last frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Windowed/ScreenshotTest.h"

namespace Brightyard::App {
namespace {

using Engine::Math::Color32;

class ExampleScreenshotsTest : public Testing::ScreenshotTest {
protected:
    // Opens the scene for `seconds`, with the scripted input if any.
    void Shoot(const std::string& scene, const double seconds, const std::string& input = "") {
        Options options;
        options.scene = scene;
        options.seconds = seconds;
        if (!input.empty())
            options.inputFile = std::string(BRIGHTYARD_TEST_INPUT_DIR) + "/" + input;
        ScreenshotTest::Shoot(options,
                              scene + "-" + std::to_string(static_cast<int>(seconds * 10)));
    }
};

bool BoxGreen(const Color32& c) {
    return c.r < 135 && c.g > 170 && c.b < 110;
}
bool Blue(const Color32& c) {
    return c.b > 190 && c.r < 110 && c.g > 120;
}
bool Pink(const Color32& c) {
    return c.r > 170 && c.g < 150 && c.b > 110 && c.r > c.b + 40;
}
bool White(const Color32& c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}
bool Ink(const Color32& c) {  // the dark blue of labels and the stroke
    return c.r < 80 && c.g < 95 && c.b > 60 && c.b < 130;
}
bool Lawn(const Color32& c) {  // the ground as lit, with nothing over it
    return std::abs(c.r - 170) < 14 && std::abs(c.g - 245) < 10 && std::abs(c.b - 115) < 14;
}

TEST_F(ExampleScreenshotsTest, CameraRigFramesAllThreeBoxes) {
    Shoot("CameraRig", 2.5);
    EXPECT_GT(Count({0, 150, 220, 900}, BoxGreen), 2000);  // the left box
    EXPECT_GT(Count({150, 150, 390, 900}, Blue), 2000);    // the middle one
    EXPECT_GT(Count({320, 150, 540, 900}, Pink), 2000);    // the right one
    EXPECT_GT(Count({100, 20, 440, 60}, Ink), 300);        // the caption
}

TEST_F(ExampleScreenshotsTest, LevelHudShowsTheLevelTheFillingBarsTheCountAndTheFrameRate) {
    Shoot("LevelHud", 2.0);
    EXPECT_GT(Count({170, 80, 370, 115}, White), 150);      // "LEVEL 1"
    EXPECT_GT(Count({67, 137, 123, 193}, Blue), 800);       // the current level's disc
    EXPECT_GT(Count({140, 152, 230, 178}, BoxGreen), 600);  // the level bar, part filled
    EXPECT_EQ(Count({390, 152, 400, 178}, BoxGreen), 0);    // ... not to its end
    EXPECT_GT(Count({130, 221, 230, 239}, Pink), 600);      // the progress bar likewise
    EXPECT_GT(Count({150, 895, 390, 930}, Ink), 250);       // the frame-rate label
}

TEST_F(ExampleScreenshotsTest, DrawToMeshShowsTheStrokeThenStandsItInTheWorld) {
    Shoot("DrawToMesh", 1.2, "draw_stroke.json");
    EXPECT_GT(Count({100, 560, 460, 860}, Ink), 1200);  // the stroke, half drawn
    EXPECT_EQ(Count({40, 860, 500, 930}, Lawn), 0);     // under the draw area's veil
    EXPECT_EQ(Count({100, 350, 440, 650}, Pink), 0);    // no ribbon yet

    Shoot("DrawToMesh", 4.0, "draw_stroke.json");
    EXPECT_GT(Count({60, 330, 480, 660}, Pink), 5000);   // the ribbon, solid and lit
    EXPECT_GT(Count({40, 860, 500, 930}, Lawn), 30000);  // the canvas is gone
    EXPECT_EQ(Count({100, 560, 460, 860}, Ink), 0);      // and the stroke with it
}

}  // namespace
}  // namespace Brightyard::App
