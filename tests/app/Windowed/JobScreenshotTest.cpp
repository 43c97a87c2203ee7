// The jobs as a player sees them, under Xvfb: the bot plays the shipped yard headless up to a
// moment, then one frame is drawn in a window. The car and the wall are shot before their jet
// and during it, and the pictures change where the jet lands; the blower is shot pulling leaves
// in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Base/IdleActionItem.h"
#include "Brightyard/Gameplay/Car.h"
#include "Brightyard/Gameplay/CleaningObject.h"
#include "Brightyard/Gameplay/PaintingObject.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Rendering/Texture.h"
#include "app/Windowed/ScreenshotTest.h"

namespace Brightyard::App {
namespace {

using Engine::Math::Rgba8;
using Engine::Math::Vector3;
using Manager::GameManager;

constexpr int kRegion = 70;  // half the side of the square looked at around a point, pixels

class JobScreenshotTest : public Testing::ScreenshotTest {
protected:
    void Play(const int level) { ScreenshotTest::Play(level, "jobs"); }
    // Pixels passing `test` in `picture` around where `world` shows on screen.
    static int Around(const Engine::Rendering::Texture& picture, const Vector3& world,
                      const std::function<bool(const Rgba8&)>& test) {
        return Count(picture, ScreenshotTest::Around(world, kRegion), test);
    }
    static const GameManager& Manager() { return *GameManager::Instance(); }
};

// The washed car's own red, against the mud and grime over it.
bool CarRed(const Rgba8& c) {
    return c.r > 170 && c.g < 90 && c.b < 90;
}
bool Paint(const Rgba8& c) {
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
    const std::vector<Rgba8> pixels = car.cleaningObject->GetCurrentColors32();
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
