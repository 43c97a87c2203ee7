/*
 * Checks a progress bar whose label jumps to the new percentage while its image glides there by a
 * tween. The fixture wires the bar to a label and a filled image and adds the tween service to the
 * runtime, so the frames stepped by Seconds move the fill. The tests cover the glide, writes that
 * overlap, the rounding to whole percents and a bar with nothing wired.
 */
#include "Hollowpine/Scripts/UI/Game/ProgressBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Hollowpine::Scripts::UI::Game {
namespace {

constexpr float Step = 1.0f / 60.0f;

class ProgressBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a linear ease the fill is in proportion to the time played, which makes the halfway
        // value easy to predict.
        Engine::Tween::Tweens::SetDefaultEase(Engine::Tween::Ease::Linear);
        Engine::Core::Scene& scene = runtime.ActiveScene();
        bar = &scene.CreateObject("Bar").AttachComponent<ProgressBar>();
        percent = &scene.CreateObject("Percent").AttachComponent<Engine::UI::Text>();
        fill = &scene.CreateObject("Fill").AttachComponent<Engine::UI::Image>();
        fill->type = Engine::UI::ImageType::Filled;
        fill->SetFillAmount(0.0f);
        bar->progressText = percent;
        bar->progressImage = fill;
    }
    void Seconds(const float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.15 s is 9 frames, even if the float
        // division comes out a little under 9.
        for (int i = 0; i < static_cast<int>(seconds / Step + 0.5f); ++i)
            runtime.Frame(Step);
    }
    Engine::Core::Runtime runtime;
    // Initialised from runtime, so it has to stay declared after it.
    Engine::Tween::TweenManager& tweens =
        runtime.AddService(std::make_unique<Engine::Tween::TweenManager>());
    ProgressBar* bar = nullptr;
    Engine::UI::Text* percent = nullptr;
    Engine::UI::Image* fill = nullptr;
};

TEST_F(ProgressBarTest, TheTextChangesAtOnceAndTheBarFillsOverAThirdOfASecond) {
    bar->SetProgress(0.5f);
    EXPECT_EQ(percent->GetText(), "50%");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    Seconds(0.15f);
    // Nine frames bring the fill halfway to 0.5, and nine more complete it.
    EXPECT_NEAR(fill->FillAmount(), 0.25f, 0.01f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
}

TEST_F(ProgressBarTest, ClampsRoundsUpAndTheNewestWriteWins) {
    bar->SetProgress(0.451f);
    EXPECT_EQ(percent->GetText(), "46%");
    bar->SetProgress(1.2f);
    EXPECT_FLOAT_EQ(bar->Progress(), 1.0f);
    EXPECT_EQ(percent->GetText(), "100%");
    // Six frames let the fill set off toward 1, so the next write arrives while a glide is under
    // way and has to replace it.
    Seconds(0.1f);
    bar->SetProgress(-0.5f);
    EXPECT_FLOAT_EQ(bar->Progress(), 0.0f);
    EXPECT_EQ(percent->GetText(), "0%");
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.0f);  // no older tween comes back to 1
}

TEST(ProgressBarPercentTest, WholePercentsStayWholeAndSmallValuesStillRoundUp) {
    // Every whole percent as the float a bar holds reads as itself, despite the product's noise.
    for (int percent = 0; percent <= 100; ++percent) {
        const float progress = static_cast<float>(percent) / 100.0f;
        EXPECT_EQ(ProgressBar::PercentText(progress), std::to_string(percent) + "%") << progress;
    }
    struct Case {
        float progress;
        const char* shown;
    };
    // Any allowance for float noise has to stay small: 0.30001 is 30.001 percent and must read
    // 31%, and 1e-7 is a mere 0.00001 percent and must still read 1%. Exactly 0 is the case that
    // stays at 0%.
    const Case cases[] = {
        {0.00001f, "1%"},  {1e-7f, "1%"},     {0.0001f, "1%"}, {0.01001f, "2%"},
        {0.30001f, "31%"}, {0.9999f, "100%"}, {0.0f, "0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressBar::PercentText(c.progress), c.shown) << c.progress;
}

TEST_F(ProgressBarTest, WithoutTextOrImageItOnlyStores) {
    auto& bare = runtime.ActiveScene().CreateObject("Bare").AttachComponent<ProgressBar>();
    bare.SetProgress(0.75f);
    EXPECT_FLOAT_EQ(bare.Progress(), 0.75f);
    // A missing image must not leave a tween running with nothing to fill.
    EXPECT_EQ(Engine::Tween::Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace Hollowpine::Scripts::UI::Game
