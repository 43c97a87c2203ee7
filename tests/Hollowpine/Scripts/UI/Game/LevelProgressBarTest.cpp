/*
 * Drives a level progress bar through SetLevel and SetProgress and reads the outcome back from
 * three labels and a filled image. The fixture wires the four widgets to the bar by hand in a new
 * scene for each test, and the last test adds a second bar with none of them. The expected values
 * pin clamping, rounding up and a fill that needs no frame to arrive.
 */
#include "Hollowpine/Scripts/UI/Game/LevelProgressBar.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Hollowpine::Scripts::UI::Game {
namespace {

class LevelProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Core::Scene& scene = runtime.ActiveScene();
        bar = &scene.CreateObject("Bar").AttachComponent<LevelProgressBar>();
        current = &scene.CreateObject("Current").AttachComponent<Engine::UI::Text>();
        next = &scene.CreateObject("Next").AttachComponent<Engine::UI::Text>();
        percent = &scene.CreateObject("Percent").AttachComponent<Engine::UI::Text>();
        fill = &scene.CreateObject("Fill").AttachComponent<Engine::UI::Image>();
        fill->type = Engine::UI::ImageType::Filled;
        bar->_currentLevelText = current;
        bar->_nextLevelText = next;
        bar->_progressText = percent;
        bar->_progressImage = fill;
    }
    // Owns the scene, so the raw pointers below are good only while it lives.
    Engine::Core::Runtime runtime;
    LevelProgressBar* bar = nullptr;
    Engine::UI::Text *current = nullptr, *next = nullptr, *percent = nullptr;
    Engine::UI::Image* fill = nullptr;
};

TEST_F(LevelProgressBarTest, ShowsTheLevelAndTheNext) {
    bar->SetLevel(7);
    EXPECT_EQ(bar->Level(), 7);
    EXPECT_EQ(current->GetText(), "7");
    EXPECT_EQ(next->GetText(), "8");
    // This is the largest 32-bit int, so the next level has to be worked out in a wider type:
    // adding one as an int would overflow.
    bar->SetLevel(2147483647);
    EXPECT_EQ(next->GetText(), "2147483648");
}

TEST_F(LevelProgressBarTest, ProgressIsClampedShownRoundedUpAndFilledAtOnce) {
    struct Case {
        float written, stored;
        const char* shown;
    };
    // The label rounds up: 0.451 is 45.1 percent and reads 46%. The float nearest 0.3 lies
    // slightly above it, so its product with 100 is just over 30, and a plain ceiling would read
    // 31%.
    const Case cases[] = {
        {0.451f, 0.451f, "46%"},    {1.2f, 1.0f, "100%"}, {-0.5f, 0.0f, "0%"},
        {0.5f, 0.5f, "50%"},        {0.07f, 0.07f, "7%"}, {0.001f, 0.001f, "1%"},
        {0.3f, 0.3f, "30%"},        {0.7f, 0.7f, "70%"},  {0.999f, 0.999f, "100%"},
        {0.00001f, 0.00001f, "1%"},
    };
    for (const Case& c : cases) {
        bar->SetProgress(c.written);
        EXPECT_FLOAT_EQ(bar->Progress(), c.stored) << c.written;
        EXPECT_EQ(percent->GetText(), c.shown) << c.written;
        // No frame has run since the write, so SetProgress itself must have filled the image.
        EXPECT_FLOAT_EQ(fill->FillAmount(), c.stored) << c.written;
    }
}

TEST_F(LevelProgressBarTest, WithoutLabelsOrBarItOnlyStores) {
    auto& bare = runtime.ActiveScene().CreateObject("Bare").AttachComponent<LevelProgressBar>();
    bare.SetLevel(4);
    bare.SetProgress(0.25f);
    EXPECT_EQ(bare.Level(), 4);
    EXPECT_FLOAT_EQ(bare.Progress(), 0.25f);
}

}  // namespace
}  // namespace Hollowpine::Scripts::UI::Game
