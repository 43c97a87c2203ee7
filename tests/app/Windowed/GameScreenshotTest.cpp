// The play command's picture of the shipped yard, under Xvfb: the floor, the player, the
// starting batteries and the HUD are where a player sees them, and the HUD reads on top of the
// world's tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Brightyard/Gameplay/UI/UIBuild.h"
#include "Brightyard/Gameplay/UI/UIItem.h"
#include "Engine/Core/Object.h"
#include "Engine/Input/Input.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Window.h"
#include "Engine/UI/RectLayout.h"
#include "app/Session.h"
#include "app/Windowed/ScreenshotTest.h"

namespace Brightyard::App {
namespace {

using Engine::Math::Rgba8;

class GameScreenshotTest : public Testing::ScreenshotTest {
protected:
    void SetUp() override {
        Options options;
        options.seconds = 1.0;
        Shoot(options, "game");
    }
};

bool Grass(const Rgba8& c) {
    return c.g > c.r + 40 && c.g > c.b + 60;
}
bool Blue(const Rgba8& c) {
    return c.b > c.r + 80 && c.b > c.g + 30;
}
bool BatteryGreen(const Rgba8& c) {
    return c.g > 150 && c.r < 140 && c.b < 110 && c.g > c.r + 60;
}
bool White(const Rgba8& c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}

TEST_F(GameScreenshotTest, ShowsTheYardThePlayerTheBatteriesAndTheHud) {
    EXPECT_GT(Count({0, 600, 140, 960}, Grass), 20000);        // the lawn beside the path
    EXPECT_GT(Count({230, 420, 310, 540}, Blue), 400);         // the player in the middle
    EXPECT_GT(Count({40, 320, 180, 420}, BatteryGreen), 150);  // the starting batteries
    EXPECT_GT(Count({25, 25, 55, 60}, BatteryGreen), 40);      // the battery counter's icon
    EXPECT_GT(Count({200, 30, 340, 65}, White), 150);          // "LEVEL 1"
}

// The battery producer's requirement tile, white with a dark count, seen right under the
// level bar: the bar is drawn over it and stays dark, so the tile does not read through.
class GameHudScreenshotTest : public Testing::ScreenshotTest {};

TEST_F(GameHudScreenshotTest, TheLevelBarStaysOnTopOfAWorldTileBehindIt) {
    folder = std::filesystem::temp_directory_path() / "brightyard-screenshot-hud";
    std::filesystem::remove_all(folder);
    Options options;
    options.dataDir = (folder / "data").string();
    Engine::Rendering::Window window;
    std::string error;
    ASSERT_TRUE(window.Open("HUD test", 540, 960, false, error)) << error;
    Session session(options);
    Engine::Input::Input::SetScreenSize(540, 960);
    ASSERT_TRUE(session.Start());
    Engine::Core::Scene& scene = session.Runtime().ActiveScene();
    auto& pin = scene.CreateObject("Pin").AttachComponent<Testing::PinnedCamera>();
    pin.pivot = &scene.Find("CameraRig")->GetTransform();
    pin.at = {-1.2f, 0.0f, -15.0f};
    WindowedSettings settings;
    settings.seconds = 0.3;
    settings.screenshotFile = (folder / "shot.png").string();
    ASSERT_EQ(RunWindowedLoop(window, session.Runtime(), settings), 0);

    // Where the tile is on screen (pixels from the top left), to know the test looks at it.
    const auto* panel =
        scene.Find("BatteryProducer")->FindComponentInSubtree<Gameplay::UI::UIBuild>(false);
    ASSERT_TRUE(panel && !panel->Tiles().empty());
    Engine::Math::Vector3 corners[4];
    panel->Tiles()[0]->GetObject().FindComponent<Engine::UI::RectLayout>()->GetWorldCorners(
        corners);
    const Engine::Rendering::Camera* camera = Engine::Rendering::Camera::Main();
    ASSERT_TRUE(camera);
    Testing::Region tile{9999, 9999, -9999, -9999};
    for (const auto& corner : corners) {
        const Engine::Math::Vector3 screen = camera->WorldToScreenPoint(corner);
        const int x = static_cast<int>(screen.x), y = 959 - static_cast<int>(screen.y);
        tile = {std::min(tile.left, x), std::min(tile.top, y), std::max(tile.right, x),
                std::max(tile.bottom, y)};
    }
    const Testing::Region look{178, 38, 192, 57};  // inside the level bar, left of its label
    ASSERT_TRUE(tile.left < look.left && tile.right > look.right && tile.top < look.top &&
                tile.bottom > look.bottom)
        << "the tile is at " << tile.left << ".." << tile.right << ", " << tile.top << ".."
        << tile.bottom;
    session.Finish();
    window.Close();

    shot = Engine::Rendering::Texture::Load(settings.screenshotFile, error);
    ASSERT_TRUE(shot) << error;
    const int light = Count(look, [](const Rgba8& c) { return std::max({c.r, c.g, c.b}) > 80; });
    EXPECT_EQ(light, 0) << "the tile reads through the level bar";
}

}  // namespace
}  // namespace Brightyard::App
