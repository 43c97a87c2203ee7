/*
 * Checks the label that shows the screen size and a frame rate taken from a running average of
 * frame times. The average starts at 0 and moves a tenth of the way to the newest frame time, so
 * the rate starts far too high and then settles. The fixture fixes the screen size for the
 * expected text.
 */
#include "Hollowpine/Scripts/UI/Debug/UIFps.h"

#include <gtest/gtest.h>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Text.h"

namespace Hollowpine::Scripts::UI::Debug {
namespace {

constexpr float Step = 1.0f / 60.0f;

class UIFpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Input::Input::Reset();
        Engine::Input::Input::SetScreenSize(540, 960);
    }
    // The time scale is static and outlives the runtime, so the pause in one test would otherwise
    // carry over into the next.
    void TearDown() override { Engine::Core::Time::SetTimeScale(1.0f); }
    Engine::Core::Runtime runtime;
};

TEST_F(UIFpsTest, TheFirstFrameShows600AndTheRateSettlesTowardSixty) {
    Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Fps");
    auto& text = object.AttachComponent<Engine::UI::Text>();
    object.AttachComponent<UIFps>();
    runtime.Frame(Step);
    // The first frame moves the average from 0 to a tenth of 1/60 s, which is 1/600 s.
    EXPECT_EQ(text.GetText(), "(540 x 960) FPS: 600");
    for (int i = 0; i < 5; ++i)
        runtime.Frame(Step);
    EXPECT_EQ(text.GetText(), "(540 x 960) FPS: 129");  // 60 / (1 - 0.9^6), rounded up
    for (int i = 0; i < 400; ++i)
        runtime.Frame(Step);
    EXPECT_EQ(text.GetText(), "(540 x 960) FPS: 60");
}

TEST_F(UIFpsTest, CountsRealFramesWhenTheGameIsPaused) {
    Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Fps");
    auto& text = object.AttachComponent<Engine::UI::Text>();
    object.AttachComponent<UIFps>();
    Engine::Core::Time::SetTimeScale(0.0f);
    runtime.Frame(Step);
    // With a scaled frame time of 0 the average would never leave 0, so 600 shows that real time
    // is counted.
    EXPECT_EQ(text.GetText(), "(540 x 960) FPS: 600");
}

TEST_F(UIFpsTest, WithoutALabelItDoesNothing) {
    auto& fps = runtime.ActiveScene().CreateObject("Bare").AttachComponent<UIFps>();
    runtime.Frame(Step);
    // With a label this one frame would have brought the average to 1/600 s.
    EXPECT_FLOAT_EQ(fps.DeltaTime(), 0.0f);
}

}  // namespace
}  // namespace Hollowpine::Scripts::UI::Debug
