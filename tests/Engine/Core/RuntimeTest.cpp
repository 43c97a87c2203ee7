// A stopped game: its frames run no step of play and no clock but real time, services hear the
// stop once and get the stopped frames, and the game goes on exactly where it stood.
#include "Engine/Core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Core/Routine.h"
#include "Engine/Core/Service.h"
#include "Engine/Core/Time.h"

namespace Engine::Core {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts what each part of play gets to do, so that a stopped stretch shows as counts that stand
// still.
struct Play : Component {
    int frames = 0;
    int physicsSteps = 0;
    int routineSteps = 0;
    std::vector<bool> pauses;
    void OnStart() override { StartRoutine(Count()); }
    void OnFrame() override { ++frames; }
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnAppPause(const bool paused) override { pauses.push_back(paused); }
    Routine Count() {
        // A wait of zero seconds still gives up the rest of the frame, so this endless loop takes
        // one step per frame instead of hanging.
        for (;;) {
            ++routineSteps;
            co_await WaitSeconds{0.0f};
        }
    }
};

// Tells the calls of a running frame (Animate) from those of a stopped one (PausedFrame); Render
// comes in both.
struct Server : Service {
    int animated = 0;
    int stoppedFrames = 0;
    int rendered = 0;
    std::vector<bool> heard;
    void Animate(float) override { ++animated; }
    void PausedFrame() override { ++stoppedFrames; }
    void Render() override { ++rendered; }
    void GamePaused(const bool paused) override { heard.push_back(paused); }
};

TEST(RuntimeTest, AStoppedGameStandsStillButDrawsAndGoesOnFromTheSameFrame) {
    Runtime runtime;
    auto& server = runtime.AddService(std::make_unique<Server>());
    auto& play = runtime.ActiveScene().CreateObject("Play").AttachComponent<Play>();
    for (int i = 0; i < 10; ++i)
        runtime.Frame(kFrame);
    struct Counts {
        int frames, physicsSteps, routineSteps;
    };
    // The counts and clocks are noted here, so the checks below compare against this moment and
    // need no absolute numbers.
    const Counts before{play.frames, play.physicsSteps, play.routineSteps};
    const int frameCount = Time::FrameCount();
    const double time = Time::TimeSinceStart();
    const double realtime = Time::RealtimeSinceStartup();

    runtime.Pause(true);
    runtime.Pause(true);  // no repeat
    EXPECT_TRUE(runtime.Paused());
    for (int i = 0; i < 30; ++i)
        runtime.Frame(kFrame);
    EXPECT_EQ(play.frames, before.frames);
    EXPECT_EQ(play.physicsSteps, before.physicsSteps);
    EXPECT_EQ(play.routineSteps, before.routineSteps);
    EXPECT_EQ(server.animated, 10);
    EXPECT_EQ(server.stoppedFrames, 30);
    // Ten running and thirty stopped frames were all drawn.
    EXPECT_EQ(server.rendered, 40);
    EXPECT_EQ(Time::FrameCount(), frameCount);
    // Compared exactly, since a stopped clock must not move at all; real time advanced by 30/60 =
    // 0.5 s and gets a small tolerance for rounding.
    EXPECT_EQ(Time::TimeSinceStart(), time);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), realtime + 30 * kFrame, 1e-5);

    runtime.Pause(false);
    runtime.Frame(kFrame);
    EXPECT_EQ(play.frames, before.frames + 1);
    // One step only: the routine does not make up for the frames that passed while the game was
    // stopped.
    EXPECT_EQ(play.routineSteps, before.routineSteps + 1);
    EXPECT_EQ(Time::FrameCount(), frameCount + 1);
    // The second Pause(true) left no entry, either here or with the service.
    EXPECT_EQ(play.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(server.heard, (std::vector<bool>{true, false}));
}

TEST(RuntimeTest, ASceneLoadedWhileStoppedStartsRunning) {
    Runtime runtime;
    runtime.Scenes().RegisterBuilder("Next", [](Scene&) {});
    runtime.Pause(true);
    runtime.RequestScene("Next");
    runtime.Frame(kFrame);  // a stopped frame still ends with the load
    EXPECT_EQ(runtime.ActiveScene().Name(), "Next");
    // Nothing called Pause(false); the load itself ended the stop.
    EXPECT_FALSE(runtime.Paused());
}

}  // namespace
}  // namespace Engine::Core
