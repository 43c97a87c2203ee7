/*
 * Checks that a counter keeps its number, writes it as decimal text to its label, also below zero,
 * and goes on counting when it has no label.
 */
#include "Brightyard/Gameplay/UI/UIValue.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Text.h"

namespace {

using Brightyard::Gameplay::UI::UIValue;

TEST(UIValueTest, WritesTheDecimalTextAndCountsBelowZero) {
    Engine::Core::Runtime runtime;
    Engine::Core::Object& counter = runtime.ActiveScene().CreateObject("Counter");
    auto& label = counter.AttachComponent<Engine::UI::Text>();
    auto& value = counter.AttachComponent<UIValue>();
    // Connected after attaching; SetValue then writes to the label at once, with no frame run.
    value._textObject = &label;
    EXPECT_EQ(value.Value(), 0);

    value.SetValue(value.Value() - 1);
    EXPECT_EQ(value.Value(), -1);
    EXPECT_EQ(label.GetText(), "-1");
    value.SetValue(10);
    EXPECT_EQ(label.GetText(), "10");
}

TEST(UIValueTest, KeepsCountingWithoutALabel) {
    Engine::Core::Runtime runtime;
    auto& value = runtime.ActiveScene().CreateObject("Counter").AttachComponent<UIValue>();
    value.SetValue(3);
    value.SetValue(value.Value() + 1);
    EXPECT_EQ(value.Value(), 4);
}

}  // namespace
