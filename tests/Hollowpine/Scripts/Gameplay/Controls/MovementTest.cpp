/*
 * Tests the base movement class without any pointer input, by calling Move and Stop directly on a
 * probe that records its hooks. The fixture wires a hint, a UI manager and a game manager with a
 * hand-set clock into one scene, so the effects of the first move on the hint and the play timer
 * can be read exactly. A separate test runs the probe in a scene that has neither manager.
 */
#include "Hollowpine/Scripts/Gameplay/Controls/Movement.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Hollowpine/Scripts/Manager/BaseGameManagerOf.h"
#include "Hollowpine/Scripts/Manager/BaseUIManagerOf.h"
#include "Hollowpine/Scripts/UI/Game/Hint.h"

namespace Hollowpine::Scripts::Gameplay::Controls {
namespace {

class Probe : public Movement {
public:
    int firstMoves = 0;
    int moves = 0;
    int stops = 0;
    void OnFirstMove() override {
        ++firstMoves;
        // Records whether the flag is already set when the hook runs, which an override may depend
        // on; checking it after Move returns would not show the order.
        firstMoveSawTheFlag = FirstTouch();
    }
    void OnMove() override { ++moves; }
    void OnStop() override { ++stops; }
    bool firstMoveSawTheFlag = false;
};

class Manager : public Scripts::Manager::BaseGameManagerOf<Manager> {
public:
    void OnInitialize() override {}
    // Starting a level here gives the timer a running start on the first frame, which the first
    // move can then visibly reset.
    void OnLateInitialize() override { StartLevel(1); }
};

class UIManager : public Scripts::Manager::BaseUIManagerOf<UIManager> {};

class MovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Core::Scene::Batch batch(scene);
        hint = &scene.CreateObject("Hint").AttachComponent<UI::Game::Hint>();
        scene.CreateObject("UI").AttachComponent<UIManager>().gameHint = hint;
        manager = &scene.CreateObject("Game").AttachComponent<Manager>();
        manager->SetTimerClock([this] { return now; });
        probe = &scene.CreateObject("Player").AttachComponent<Probe>();
    }
    void Frame() { runtime.Frame(1.0f / 60.0f); }

    // Declared before runtime and so destroyed after it, because the manager's clock reads this
    // value through the captured fixture pointer.
    double now = 100.0;
    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    UI::Game::Hint* hint = nullptr;
    Manager* manager = nullptr;
    Probe* probe = nullptr;
};

TEST_F(MovementTest, TheFirstMoveHidesTheHintAndRestartsThePlayTimerOnce) {
    Frame();  // the level starts: its timer runs from 100 s
    now = 130.0;
    EXPECT_FALSE(probe->FirstTouch());
    ASSERT_TRUE(hint->GetObject().ActiveSelf());

    probe->Move();
    EXPECT_FALSE(hint->GetObject().ActiveSelf());
    // The timer had run for 130 - 100 = 30 s, so zero here proves a restart.
    EXPECT_EQ(manager->GameTimer().ElapsedSeconds(), 0.0);
    EXPECT_TRUE(probe->FirstTouch());
    EXPECT_TRUE(probe->firstMoveSawTheFlag);
    EXPECT_EQ(probe->firstMoves, 1);
    EXPECT_EQ(probe->moves, 1);

    // The hint is shown again by hand, so that a later move that hid it once more would be caught.
    // Likewise, 5 s at time 135 means the timer still counts from 130.
    hint->GetObject().SetActive(true);
    now = 135.0;
    probe->Move();
    probe->Move();
    EXPECT_TRUE(hint->GetObject().ActiveSelf());
    EXPECT_EQ(manager->GameTimer().ElapsedSeconds(), 5.0);
    EXPECT_EQ(probe->firstMoves, 1);
    EXPECT_EQ(probe->moves, 3);
    EXPECT_EQ(probe->stops, 0);

    probe->Stop();
    EXPECT_EQ(probe->stops, 1);
}

TEST_F(MovementTest, ADestroyedHintIsSkipped) {
    // The UI manager's gameHint is not reset by the test. The first move has to notice that the
    // hint is gone and still restart the timer and call its hook.
    scene.Destroy(hint->GetObject());
    Frame();
    now = 120.0;
    probe->Move();
    EXPECT_EQ(probe->firstMoves, 1);
    EXPECT_EQ(manager->GameTimer().ElapsedSeconds(), 0.0);
}

TEST(MovementWithoutManagersTest, MovesAndStopsAlone) {
    Engine::Core::Runtime runtime;
    Probe& alone = runtime.ActiveScene().CreateObject("Alone").AttachComponent<Probe>();
    // With no managers in the scene, the first move has no hint to hide and no timer to restart,
    // yet the flag and the hooks work as usual.
    alone.Move();
    alone.Move();
    alone.Stop();
    EXPECT_TRUE(alone.FirstTouch());
    EXPECT_EQ(alone.firstMoves, 1);
    EXPECT_EQ(alone.moves, 2);
    EXPECT_EQ(alone.stops, 1);
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::Controls
