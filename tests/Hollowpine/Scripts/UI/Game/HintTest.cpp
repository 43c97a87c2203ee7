/*
 * Checks that a hint writes its text to a label once one is assigned, and that setting a text
 * before that does no harm.
 */
#include "Hollowpine/Scripts/UI/Game/Hint.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Text.h"

namespace {

using Hollowpine::Scripts::UI::Game::Hint;

TEST(HintTest, TextGoesToTheLabelWhenThereIsOne) {
    Engine::Core::Runtime runtime;
    Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Hint");
    auto& hint = object.AttachComponent<Hint>();
    EXPECT_FALSE(hint.showOnlyFirstLevel);
    hint.SetText("Drag to move");  // no label yet: nothing to write, nothing breaks

    auto& label = object.AttachComponent<Engine::UI::Text>();
    // The pointer is set by hand and the text written again, as the first call had no label to
    // reach.
    hint._hintText = &label;
    hint.SetText("Drag to move");
    EXPECT_EQ(label.GetText(), "Drag to move");
}

}  // namespace
