// The end of a level and the start of a later one as a player sees them, under Xvfb: the ride
// home stands at the gate while the player walks down to it, under the level-completed card;
// level 3 opens in its winter yard, not the first level's lawn, with snow past its fences
// where the summer yards have sand.
#include <gtest/gtest.h>

#include <functional>

#include "Brightyard/Gameplay/LevelCompletedCar.h"
#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "app/Windowed/ScreenshotTest.h"

namespace Brightyard::App {
namespace {

using Engine::Math::Rgba8;
using Engine::Math::Vector3;
using Testing::Region;

constexpr int kAround = 60;  // half the side of the square looked at around a point, pixels

class ClosingSceneScreenshotTest : public Testing::ScreenshotTest {
protected:
    static Region Around(const Vector3& world) { return ScreenshotTest::Around(world, kAround); }
    static const Manager::GameManager& Game() { return *Manager::GameManager::Instance(); }
};

// The ride's yellow paint, lit or in shade.
bool RideYellow(const Rgba8& c) {
    return c.r > 150 && c.g > 100 && c.b < 90 && c.r > c.b + 90;
}
// The player's blue overalls.
bool Blue(const Rgba8& c) {
    return c.b > c.r + 80 && c.b > c.g + 30;
}
bool Grass(const Rgba8& c) {
    return c.g > c.r + 40 && c.g > c.b + 60;
}
// The winter floor and snow: bright, a touch blue.
bool Snow(const Rgba8& c) {
    return c.r > 150 && c.g > 160 && c.b > 170 && c.b >= c.r;
}
// The summer yards' sand round the fences, lit or fogged: warm, blue well under red.
bool Sand(const Rgba8& c) {
    return c.r > 150 && c.b + 20 < c.r;
}

TEST_F(ClosingSceneScreenshotTest, TheRideWaitsAtTheGateWhileThePlayerWalksToIt) {
    const auto atGateWithPlayerWalking = [] {
        const Manager::GameManager* game = Manager::GameManager::Instance();
        if (!game || !game->levelCompletedCar || !game->player) return false;
        const Gameplay::LevelCompletedCar& car = *game->levelCompletedCar;
        const Vector3 walker = game->player->GetTransform().Position();
        return car.GetObject().ActiveSelf() && car.GetTransform().Position() == car.waitPosition &&
               game->player->GetObject().ActiveSelf() &&
               glm::distance(walker, car.waitPosition) > 2.0f &&
               glm::distance(walker, car.waitPosition) < 8.0f;
    };
    Play(1, "closing");
    ASSERT_TRUE(PlayUntil(atGateWithPlayerWalking, 200.0f));
    Shot("closing_scene");
    const Vector3 car = Game().levelCompletedCar->GetTransform().Position();
    const Vector3 walker = Game().player->GetTransform().Position();
    EXPECT_GT(Count(Around(car + Vector3{0, 1, 0}), RideYellow), 1500);
    EXPECT_GT(Count(Around(walker + Vector3{0, 1, 0}), Blue), 150);
    // The completed card sits over the top of the screen, clear of the ride.
    EXPECT_GT(
        Count({100, 40, 440, 230}, [](const Rgba8& c) { return c.g > c.r + 50 && c.g > c.b + 40; }),
        20000);
    EXPECT_GT(Around(car).top, 400);
}

TEST_F(ClosingSceneScreenshotTest, LevelThreeOpensInTheWinterYardNotOnTheLawn) {
    int frames = 0;
    const auto aSecondIn = [&frames] { return ++frames > 60; };
    Play(3, "winter");
    ASSERT_TRUE(PlayUntil(aSecondIn, 2.0f));
    Shot("winter_yard");
    const Region yard{0, 300, 540, 960};
    const int snow = Count(yard, Snow);
    const int grass = Count(yard, Grass);
    EXPECT_GT(snow, 100000) << "grass " << grass;
    EXPECT_LT(grass, 2000) << "snow " << snow;

    // The camera over the north end of the yard, which shows the ground past the fences.
    Engine::Core::Scene& scene = Engine::Core::Runtime::Instance().ActiveScene();
    auto& pin = scene.CreateObject("Pin").AttachComponent<Testing::PinnedCamera>();
    pin.pivot = &scene.Find("CameraRig")->GetTransform();
    pin.at = {0.0f, 0.0f, 14.0f};
    Shot("winter_surround");
    const Vector3 pastTheFences[] = {{0, 0, 20}, {-4, 0, 21}, {4, 0, 21}, {0, 0, 26}};
    for (const Vector3& ground : pastTheFences) {
        const Region region = ScreenshotTest::Around(ground, 20);
        const int area = (region.right - region.left) * (region.bottom - region.top);
        ASSERT_GT(area, 0) << ground.x << ", " << ground.z << " is off the screen";
        EXPECT_GT(Count(region, Snow), area * 9 / 10) << "at " << ground.x << ", " << ground.z;
        EXPECT_EQ(Count(region, Sand), 0) << "at " << ground.x << ", " << ground.z;
    }
}

}  // namespace
}  // namespace Brightyard::App
