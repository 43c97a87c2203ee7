/*
 * Checks a countdown helper by calling it once per frame from a probe component, which records the
 * frames on which it reports running out. The helper works on the caller's own float, so each
 * probe keeps its countdown between frames.
 */
#include "Brightyard/Gameplay/Areas/ItemWait.h"

#include <gtest/gtest.h>

#include <vector>

#include "Brightyard/Definitions/GameplayTimings.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"

namespace Brightyard::Gameplay::Areas {
namespace {

// Ticks one countdown a frame and notes the frames on which it ran out.
class WaitProbe : public Engine::Core::Component {
public:
    void OnFrame() override {
        ++frame;
        if (ItemWaitElapsed(time)) elapsedOn.push_back(frame);
    }
    float time = Definitions::GameplayTimings::ItemStackWaitTime;
    int frame = 0;
    std::vector<int> elapsedOn;
};

TEST(ItemWaitTest, RunsOutOnceEveryWaitAndStartsOver) {
    Engine::Core::Runtime runtime;
    auto& probe = runtime.ActiveScene().CreateObject("Probe").AttachComponent<WaitProbe>();
    for (int i = 0; i < 6; ++i)
        runtime.Frame(0.02f);  // 0.05 s runs out on the third frame of 0.02 s
    // The third frame overshoots by 0.01 s. That rest is dropped: carried over, it would bring the
    // second run-out to frame 5 instead of 6.
    EXPECT_EQ(probe.elapsedOn, (std::vector<int>{3, 6}));
    EXPECT_FLOAT_EQ(probe.time, Definitions::GameplayTimings::ItemStackWaitTime);
}

TEST(ItemWaitTest, ACountdownAtZeroNeverRunsOut) {
    Engine::Core::Runtime runtime;
    auto& probe = runtime.ActiveScene().CreateObject("Probe").AttachComponent<WaitProbe>();
    // Zero acts as a stopped countdown: it neither reports running out nor reloads itself.
    probe.time = 0.0f;
    for (int i = 0; i < 5; ++i)
        runtime.Frame(0.02f);
    EXPECT_TRUE(probe.elapsedOn.empty());
    EXPECT_FLOAT_EQ(probe.time, 0.0f);
}

}  // namespace
}  // namespace Brightyard::Gameplay::Areas
