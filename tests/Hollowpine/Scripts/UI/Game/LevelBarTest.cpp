/*
 * Checks that setting a level stores the number and, where a label is assigned, writes it there
 * after the word LEVEL.
 */
#include "Hollowpine/Scripts/UI/Game/LevelBar.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Text.h"

namespace Hollowpine::Scripts::UI::Game {
namespace {

TEST(LevelBarTest, ShowsTheLevelInItsLabelAndCountsWithoutOne) {
    Engine::Core::Runtime runtime;
    Engine::Core::Object& object = runtime.ActiveScene().CreateObject("LevelBar");
    auto& text = object.AttachComponent<Engine::UI::Text>();
    auto& bar = object.AttachComponent<LevelBar>();
    bar._levelText = &text;
    bar.SetLevel(7);
    EXPECT_EQ(text.GetText(), "LEVEL 7");
    EXPECT_EQ(bar.Level(), 7);

    // No label is assigned to this bar, so the stored level is what shows that SetLevel went
    // through.
    auto& bare = runtime.ActiveScene().CreateObject("Bare").AttachComponent<LevelBar>();
    bare.SetLevel(3);
    EXPECT_EQ(bare.Level(), 3);
}

}  // namespace
}  // namespace Hollowpine::Scripts::UI::Game
