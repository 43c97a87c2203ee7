// The kit's example scenes in a window under Xvfb, as a designer opens them: what each shows on
// its last frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Windowed/ScreenshotTest.h"

namespace Brightyard::App {
namespace {

using Engine::Math::Rgba8;

using ExampleScreenshotsTest = Testing::ScreenshotTest;

bool BoxGreen(const Rgba8& c) {
    return c.r < 135 && c.g > 170 && c.b < 110;
}
bool Blue(const Rgba8& c) {
    return c.b > 190 && c.r < 110 && c.g > 120;
}
bool Pink(const Rgba8& c) {
    return c.r > 170 && c.g < 150 && c.b > 110 && c.r > c.b + 40;
}
bool White(const Rgba8& c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}
bool Ink(const Rgba8& c) {  // the dark blue of labels and the stroke
    return c.r < 80 && c.g < 95 && c.b > 60 && c.b < 130;
}
bool Lawn(const Rgba8& c) {  // the ground as lit, with nothing over it
    return std::abs(c.r - 170) < 14 && std::abs(c.g - 245) < 10 && std::abs(c.b - 115) < 14;
}

bool Rope(const Rgba8& c) {
    return std::abs(c.r - 107) < 12 && std::abs(c.g - 74) < 12 && std::abs(c.b - 43) < 12;
}
bool Weight(const Rgba8& c) {
    return c.r > 200 && c.g > 140 && c.g < 200 && c.b < 100;
}
bool Jelly(const Rgba8& c) {
    return c.r > 150 && c.g < 120 && c.b < 150 && c.r > c.b + 40;
}
bool Pudding(const Rgba8& c) {
    return c.g > 150 && c.r < 180 && c.b < 110 && c.g > c.r + 20;
}
bool PadLit(const Rgba8& c) {
    return c.r > 230 && c.g > 220 && c.b < 120;
}
bool Crate(const Rgba8& c) {
    return c.r > 150 && c.r < 245 && c.g > 100 && c.g < 190 && c.b > 50 && c.b < 140 &&
           c.r > c.b + 60;
}
bool Brick(const Rgba8& c) {
    return c.r > 170 && c.g > 60 && c.g < 120 && c.b < 100;
}
bool Wire(const Rgba8& c) {
    return c.r < 80 && c.g < 90 && c.b < 100;
}
bool NotGround(const Rgba8& c) {  // anything but the examples' lit ground
    return std::abs(c.r - 203) > 40 || std::abs(c.g - 251) > 40 || std::abs(c.b - 170) > 40;
}

TEST_F(ExampleScreenshotsTest, CameraRigFramesAllThreeBoxes) {
    ShootScene("CameraRig", 2.5);
    EXPECT_GT(Count({0, 150, 220, 900}, BoxGreen), 2000);  // the left box
    EXPECT_GT(Count({150, 150, 390, 900}, Blue), 2000);    // the middle one
    EXPECT_GT(Count({320, 150, 540, 900}, Pink), 2000);    // the right one
    EXPECT_GT(Count({100, 20, 440, 60}, Ink), 300);        // the caption
}

TEST_F(ExampleScreenshotsTest, LevelHudShowsTheLevelTheFillingBarsTheCountAndTheFrameRate) {
    ShootScene("LevelHud", 2.0);
    EXPECT_GT(Count({170, 80, 370, 115}, White), 150);      // "LEVEL 1"
    EXPECT_GT(Count({67, 137, 123, 193}, Blue), 800);       // the current level's disc
    EXPECT_GT(Count({140, 152, 230, 178}, BoxGreen), 600);  // the level bar, part filled
    EXPECT_EQ(Count({390, 152, 400, 178}, BoxGreen), 0);    // ... not to its end
    EXPECT_GT(Count({130, 221, 230, 239}, Pink), 600);      // the progress bar likewise
    EXPECT_GT(Count({150, 895, 390, 930}, Ink), 250);       // the frame-rate label
}

TEST_F(ExampleScreenshotsTest, DrawToMeshShowsTheStrokeThenStandsItInTheWorld) {
    ShootScene("DrawToMesh", 1.2, "draw_stroke.json");
    EXPECT_GT(Count({100, 560, 460, 860}, Ink), 1200);  // the stroke, half drawn
    EXPECT_EQ(Count({40, 860, 500, 930}, Lawn), 0);     // under the draw area's veil
    EXPECT_EQ(Count({100, 350, 440, 650}, Pink), 0);    // no ribbon yet

    ShootScene("DrawToMesh", 4.0, "draw_stroke.json");
    EXPECT_GT(Count({60, 330, 480, 660}, Pink), 5000);   // the ribbon, solid and lit
    EXPECT_GT(Count({40, 860, 500, 930}, Lawn), 30000);  // the canvas is gone
    EXPECT_EQ(Count({100, 560, 460, 860}, Ink), 0);      // and the stroke with it
}

TEST_F(ExampleScreenshotsTest, RopeHangsOneRopeStraightAndSwingsTheOther) {
    ShootScene("Rope", 2.6);
    EXPECT_GT(Count({125, 200, 150, 580}, Rope), 2500);  // the still rope, plumb below its anchor
    EXPECT_GT(Count({110, 590, 170, 650}, Weight), 2000);
    EXPECT_GT(Count({490, 280, 520, 460}, Rope), 400);  // the other bows out behind its anchor
    EXPECT_EQ(Count({440, 280, 470, 460}, Rope), 0);    // ... not hanging straight down
    EXPECT_GT(Count({430, 580, 500, 650}, Weight), 2000);
}

TEST_F(ExampleScreenshotsTest, SoftBodyLeansAfterEachPokeAndSettles) {
    ShootScene("SoftBody", 0.62);                        // just after the jelly's poke to the right
    EXPECT_GT(Count({90, 420, 115, 480}, Jelly), 300);   // its top lags on the left
    EXPECT_EQ(Count({315, 500, 345, 560}, Pudding), 0);  // the pudding stands upright

    ShootScene("SoftBody", 1.42);                     // just after the pudding's poke to the left
    EXPECT_EQ(Count({90, 420, 115, 480}, Jelly), 0);  // the jelly round again
    EXPECT_GT(Count({315, 500, 345, 560}, Pudding), 80);  // the pudding's base went left first
}

TEST_F(ExampleScreenshotsTest, SpawnerDropsCratesOnTheLitPadAndFillsTheGemGrid) {
    ShootScene("Spawner", 3.2);
    EXPECT_GT(Count({170, 280, 360, 410}, PadLit), 8000);  // the task pad took its colour
    EXPECT_GT(Count({0, 100, 540, 420}, Crate), 6000);
    for (const Testing::Region& cell : {Testing::Region{150, 500, 210, 570},
                                        {240, 500, 300, 570},
                                        {330, 500, 390, 570},
                                        {145, 575, 205, 645},
                                        {240, 575, 300, 645},
                                        {330, 575, 390, 645}}) {
        EXPECT_GT(Count(cell, NotGround), 1500) << cell.left << ", " << cell.top;  // six gems
    }
    EXPECT_EQ(Count({0, 700, 540, 960}, NotGround), 0);  // nothing strayed to the front
}

TEST_F(ExampleScreenshotsTest, WorldUtilitiesThrowsTheTowerAndDrawsTheWireAndTheSign) {
    ShootScene("WorldUtilities", 2.3);
    EXPECT_GT(Count({100, 150, 240, 320}, Brick),
              1000);                                    // bricks in the air, above the tower's top
    EXPECT_EQ(Count({100, 390, 240, 420}, Brick), 0);   // none left where it stood
    EXPECT_GT(Count({40, 590, 500, 700}, Wire), 2000);  // the curved wire
    EXPECT_GT(Count({230, 360, 310, 445}, White), 1000);  // the sign, facing the camera
}

}  // namespace
}  // namespace Brightyard::App
