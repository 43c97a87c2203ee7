/*
 * Checks that creating a UIManager makes it available through Instance() and sets the counters it
 * was given to zero, and that creation also works with no counters. Both tests read the result
 * straight after creation, without running a frame.
 */
#include "Brightyard/Manager/UIManager.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Text.h"

namespace {

using Brightyard::Gameplay::UI::UIValue;
using Brightyard::Manager::UIManager;

TEST(UIManagerTest, CreationRegistersAndZeroesTheThreeCounters) {
    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    UIValue* counters[3] = {};
    Engine::UI::Text* labels[3] = {};
    UIManager* ui = nullptr;
    {
        // The batch also spans the field assignments below, so the manager already has its three
        // counters when its creation work runs at the end of the block.
        Engine::Core::Scene::Batch batch(scene);
        for (int i = 0; i < 3; ++i) {
            Engine::Core::Object& object = scene.CreateObject("Counter" + std::to_string(i));
            labels[i] = &object.AttachComponent<Engine::UI::Text>();
            labels[i]->SetText("stale");
            counters[i] = &object.AttachComponent<UIValue>();
            counters[i]->_textObject = labels[i];
            // Starting from 7 shows that the zeros checked later are set by the manager.
            counters[i]->SetValue(7);
        }
        ui = &scene.CreateObject("UI").AttachComponent<UIManager>();
        ui->batteryUi = counters[0];
        ui->waterUi = counters[1];
        ui->paintUi = counters[2];
    }
    EXPECT_EQ(UIManager::Instance(), ui);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(counters[i]->Value(), 0);
        EXPECT_EQ(labels[i]->GetText(), "0");
    }
}

TEST(UIManagerTest, MissingCountersAreSkipped) {
    Engine::Core::Runtime runtime;
    auto& ui = runtime.ActiveScene().CreateObject("UI").AttachComponent<UIManager>();
    EXPECT_EQ(UIManager::Instance(), &ui);
}

}  // namespace
