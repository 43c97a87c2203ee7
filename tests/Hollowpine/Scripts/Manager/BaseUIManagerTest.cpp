/*
 * Checks that a UI manager registers itself when created and that its next and retry buttons
 * reload the "Game" scene. The fixture registers a scene builder that adds a manager and a "Mover"
 * object and raises a counter, then opens the scene, so a test starts with one build done.
 * Comparing the counter before and after a frame shows when the reload takes place.
 */
#include "Hollowpine/Scripts/Manager/BaseUIManager.h"

#include <memory>

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"
#include "Hollowpine/Scripts/Manager/BaseUIManagerOf.h"

namespace {

using Hollowpine::Scripts::Manager::BaseUIManager;
using Hollowpine::Scripts::Manager::BaseUIManagerOf;

class TestUIManager : public BaseUIManagerOf<TestUIManager> {};
class OtherUIManager : public BaseUIManagerOf<OtherUIManager> {};

// Each build of "Game" holds a UI manager and counts itself.
class BaseUIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
        _runtime.Scenes().RegisterBuilder("Game", [this](Engine::Core::Scene& scene) {
            ++builds;
            scene.CreateObject("UI").AttachComponent<TestUIManager>();
            scene.CreateObject("Mover");
        });
        ASSERT_TRUE(_runtime.OpenSceneNow("Game"));
    }

    Engine::Core::Runtime _runtime;
    int builds = 0;
};

TEST_F(BaseUIManagerTest, CreationRegistersTheTypedInstance) {
    ASSERT_NE(BaseUIManager::Instance(), nullptr);
    EXPECT_EQ(TestUIManager::Instance(), BaseUIManager::Instance());
    // The typed lookup gives null for a type that is not the live manager's, even though the
    // untyped one is set.
    EXPECT_EQ(OtherUIManager::Instance(), nullptr);
}

TEST_F(BaseUIManagerTest, NextAndRetryReloadGameAndKillTweensUncompleted) {
    for (const bool next : {true, false}) {
        // Fetched afresh in each round, as the reload in the round before replaced the scene and
        // the objects in it.
        auto* ui = TestUIManager::Instance();
        ASSERT_NE(ui, nullptr);
        auto& mover = _runtime.ActiveScene().Find("Mover")->GetTransform();
        bool completed = false;
        // The tween lasts 1 s and just one frame of 1/60 s is run, so completed could turn true
        // only if killing the tween also completed it.
        Engine::Tween::Tweens::Move(mover, {5.0f, 0.0f, 0.0f}, 1.0f).WhenDone([&] {
            completed = true;
        });
        const int buildsBefore = builds;
        next ? ui->OnNextButtonClick() : ui->OnRetryButtonClick();
        EXPECT_EQ(Engine::Tween::Tweens::ActiveCount(), 0);
        EXPECT_EQ(builds, buildsBefore);  // the reload waits for the end of the frame
        _runtime.Frame(1.0f / 60.0f);
        EXPECT_EQ(builds, buildsBefore + 1);
        EXPECT_FALSE(completed);
        EXPECT_NE(TestUIManager::Instance(), nullptr);  // the new scene's manager
    }
}

}  // namespace
