// The jobs as a player sees them, under Xvfb: the bot plays the shipped yard headless up to a
// moment, then one frame is drawn in a window. The car and the wall are shot before their jet
// and during it, and the pictures change where the jet lands; the blower is shot pulling leaves
// in. Set BRIGHTYARD_SHOTS_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/Car.h"
#include "Brightyard/Gameplay/CleaningObject.h"
#include "Brightyard/Gameplay/PaintingObject.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Input/Input.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Texture.h"
#include "Engine/Rendering/Window.h"
#include "app/Autoplay.h"
#include "app/Options.h"
#include "app/Session.h"
#include "app/WindowedRunner.h"

namespace Brightyard::App {
namespace {

namespace fs = std::filesystem;
using Engine::Math::Color32;
using Engine::Math::Vector3;
using Manager::GameManager;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRegion = 70;  // half the side of the square looked at around a point, pixels

class JobScreenshotTest : public ::testing::Test {
protected:
    void TearDown() override {
        session.reset();
        window.Close();
        Engine::Platform::DataFolder::SetOverride({});
        fs::remove_all(folder);
    }
    // The shipped game at `level`, fresh, the bot at the pointer, a window open for the shots.
    void Play(const int level) {
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        std::ofstream(folder / "data" / "preferences.json") << "{\"level\": " << level << "}";
        Options options;
        options.seed = 7;
        options.dataDir = (folder / "data").string();
        std::string error;
        ASSERT_TRUE(window.Open("Jobs", 540, 960, false, error)) << error;
        session = std::make_unique<Session>(options);
        Engine::Input::Input::SetScreenSize(540, 960);
        ASSERT_TRUE(session->Start());
    }
    // Headless frames of the bot's play until `done` (at most `limit` seconds of game time).
    bool PlayUntil(const std::function<bool()>& done, const float limit) {
        for (int frame = 0; frame * kFrame < limit; ++frame) {
            if (done()) return true;
            Engine::Input::Input::BeginFrame();
            bot.Step();
            session->Runtime().Frame(kFrame);
        }
        return done();
    }
    // One frame drawn in the window, read back.
    std::shared_ptr<Engine::Rendering::Texture> Shot(const std::string& name) {
        WindowedSettings settings;
        settings.seconds = 0.01;
        settings.vsync = false;
        settings.screenshotFile = (folder / (name + ".png")).string();
        EXPECT_EQ(RunWindowedLoop(window, session->Runtime(), settings), 0);
        if (const char* keep = std::getenv("BRIGHTYARD_SHOTS_DIR"))
            fs::copy_file(settings.screenshotFile, fs::path(keep) / (name + ".png"),
                          fs::copy_options::overwrite_existing);
        std::string error;
        auto shot = Engine::Rendering::Texture::Load(settings.screenshotFile, error);
        EXPECT_TRUE(shot) << error;
        return shot;
    }
    // Pixels passing `test` in the square around where `world` shows on screen.
    static int Around(const Engine::Rendering::Texture& shot, const Vector3& world,
                      const std::function<bool(const Color32&)>& test) {
        const Engine::Rendering::Camera* camera = Engine::Rendering::Camera::Main();
        if (!camera) return -1;
        const Vector3 at = camera->WorldToScreenPoint(world);
        int count = 0;
        for (int y = static_cast<int>(at.y) - kRegion; y < static_cast<int>(at.y) + kRegion; ++y) {
            for (int x = static_cast<int>(at.x) - kRegion; x < static_cast<int>(at.x) + kRegion;
                 ++x) {
                if (x >= 0 && y >= 0 && x < shot.Width() && y < shot.Height())
                    count += test(shot.GetPixel32(x, y));
            }
        }
        return count;
    }
    static const GameManager& Manager() { return *GameManager::Instance(); }

    // Of this process alone: other checkouts may run the same test at the same time.
    fs::path folder =
        fs::temp_directory_path() / ("brightyard-job-shots-" + std::to_string(::getpid()));
    Engine::Rendering::Window window;
    std::unique_ptr<Session> session;
    Autoplay bot;
};

// The washed car's own red, against the mud and grime over it.
bool CarRed(const Color32& c) {
    return c.r > 170 && c.g < 90 && c.b < 90;
}
bool Paint(const Color32& c) {
    return c.r > 190 && c.g < 130 && c.b > 120 && c.b < 200;
}

TEST_F(JobScreenshotTest, TheJetWashesTheCarWhereItLands) {
    Play(2);
    const Gameplay::Actions::WashingCarsAction& cars = *Manager().washingCarsAction;
    ASSERT_TRUE(PlayUntil([&] { return cars.IsCarryingItem(); }, 200.0f));
    const Gameplay::Car& car = *cars.Cars().at(0);
    const Vector3 body = car.cleaningObject->GetTransform().Position();
    const auto before = Shot("car_before");
    const int redBefore = Around(*before, body, CarRed);

    ASSERT_TRUE(PlayUntil([&] { return car.CleanProgress() > 0.25f; }, 30.0f));
    const auto during = Shot("car_during");
    const int redDuring = Around(*during, body, CarRed);
    // The body's picture: washed where the jet landed, still dirty elsewhere.
    const std::vector<Color32> pixels = car.cleaningObject->GetCurrentColors32();
    const Engine::Rendering::Texture& dirty = *car.cleaningObject->dirtyTexture;
    int washed = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int x = static_cast<int>(i) % dirty.Width(), y = static_cast<int>(i) / dirty.Width();
        washed += pixels[i] != dirty.GetPixel32(x, y);
    }
    EXPECT_FALSE(car.IsCleaned());  // not yet the whole clean picture
    EXPECT_GT(washed, 3000);
    EXPECT_LT(washed, static_cast<int>(pixels.size()));
    EXPECT_GT(redDuring, redBefore + 300) << redBefore << " then " << redDuring;
}

TEST_F(JobScreenshotTest, TheSprayPaintsTheWallWhereItLands) {
    Play(5);  // one car and the wall: the wall is painted soonest
    const Gameplay::Actions::PaintingWallAction& wall = *Manager().paintingWallAction;
    ASSERT_TRUE(PlayUntil([&] { return wall.IsCarryingItem(); }, 400.0f));
    const Vector3 face = wall.paintingObject->GetTransform().Position();
    const auto before = Shot("wall_before");
    const int paintBefore = Around(*before, face, Paint);

    ASSERT_TRUE(PlayUntil([&] { return wall.PaintProgress() > 0.25f; }, 30.0f));
    const auto during = Shot("wall_during");
    const int paintDuring = Around(*during, face, Paint);
    EXPECT_GT(paintDuring, paintBefore + 300) << paintBefore << " then " << paintDuring;
}

TEST_F(JobScreenshotTest, TheBlowerPullsTheLeavesIn) {
    Play(1);
    const Gameplay::Actions::CleaningLeavesAction& leaves = *Manager().cleaningLeavesAction;
    ASSERT_TRUE(PlayUntil(
        [&] {
            return leaves.IsCarryingItem() && leaves.actionItem->IsReady() &&
                   leaves.CollectingLeaves().size() >= 2;
        },
        120.0f));
    EXPECT_TRUE(leaves.actionItemParticleSystem->IsPlaying());
    Shot("leaves_during");
}

}  // namespace
}  // namespace Brightyard::App
