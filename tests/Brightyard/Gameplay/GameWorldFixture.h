#pragma once
// The world under the game's yard tests: a runtime with physics, tweens, navigation and
// particles, a temporary data folder at level 1 (where the analytics land), the items' icons,
// frame stepping by the frame, the second or until a condition, and the progression events
// sent so far.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../AnalyticsEvents.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/Platform/TempFolder.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Tween/TweenManager.h"

namespace Brightyard::Testing {

class GameWorldFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameWorldFixture() {
        Engine::Platform::DataFolder::SetOverride(folder.Path());
        Engine::Platform::Preferences::Instance().SetInt("level", 1);
    }
    ~GameWorldFixture() override { Engine::Platform::DataFolder::SetOverride({}); }

    void Frame() { runtime.Frame(kFrame); }
    void Frames(const int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    void Seconds(const float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Runs frames until `done` holds (at most `limit` seconds); the seconds that took.
    template <class Done>
    float SecondsUntil(const Done& done, const float limit = 10.0f) {
        int frames = 0;
        while (!done() && frames * kFrame < limit) {
            Frame();
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }

    // The second names of the progression events sent so far, in order; all Complete, all of
    // level 1.
    static std::vector<std::string> ProgressionNames() {
        std::vector<std::string> names;
        for (const nlohmann::json& event : AnalyticsEvents()) {
            if (event.value("event", "") != "progression") continue;
            EXPECT_EQ(event.value("status", ""), "Complete");
            EXPECT_EQ(event.value("progression01", ""), "level_1");
            names.push_back(event.value("progression02", ""));
        }
        return names;
    }

    const std::shared_ptr<const Engine::Rendering::Sprite> batteryIcon =
        std::make_shared<Engine::Rendering::Sprite>();
    const std::shared_ptr<const Engine::Rendering::Sprite> waterIcon =
        std::make_shared<Engine::Rendering::Sprite>();
    const std::shared_ptr<const Engine::Rendering::Sprite> paintIcon =
        std::make_shared<Engine::Rendering::Sprite>();
    Engine::Platform::TempFolder folder;
    Engine::Core::Runtime runtime;
    Engine::Physics::PhysicsWorld& physics =
        runtime.AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
    Engine::Tween::TweenManager& tweens =
        runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
    Engine::Navigation::NavigationWorld& navigation =
        runtime.AddService(std::make_unique<Engine::Navigation::NavigationWorld>());
    Engine::Particles::ParticleWorld& particles =
        runtime.AddService(std::make_unique<Engine::Particles::ParticleWorld>());
    Engine::Core::Scene& scene = runtime.ActiveScene();
};

}  // namespace Brightyard::Testing
