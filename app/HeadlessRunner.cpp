/*
 * Plays the game in fixed steps of 1/60 s, so the length of a run is a count of frames and not a
 * measured time. RunHeadless loads the script, starts a session, hands both to PlayHeadless and
 * turns the outcome into an exit code. Within a frame the order is scripted input, bot, recorder,
 * then the runtime, so the recorder is called once the input is in and before the game moves.
 */
#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "app/Autoplay.h"
#include "app/LevelReport.h"
#include "app/Session.h"

namespace Brightyard::App {

namespace {

void Print(const LevelReport::Level& level) {
    const std::string line = LevelReport::Describe(level);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    Engine::Platform::Log::Info("{}", line);
}

}  // namespace

int RunHeadless(const Options& options) {
    Engine::Input::ScriptedInput script;
    if (!Session::LoadInput(options, script)) return 2;
    Session session(options);
    const Engine::Math::IntVector2 screen = script.ScreenSize();
    Engine::Input::Input::SetScreenSize(screen.x, screen.y);
    if (!session.Start()) return 1;
    const bool played = PlayHeadless(session, script, options);
    Engine::Platform::Log::Info("Headless run ended after {} frames",
                                Engine::Core::Time::FrameCount());
    // Finish stands first so that it runs even when the play fell short of its levels.
    return session.Finish() && played ? 0 : 1;
}

bool PlayHeadless(Session& session, Engine::Input::ScriptedInput& script, const Options& options,
                  const std::function<void(double seconds)>& afterFrame) {
    constexpr double kFrameTime = 1.0 / 60.0;
    const double seconds =
        options.seconds.value_or(options.levels ? Options::kSecondsPerLevel * *options.levels
                                                : Options::kDefaultHeadlessSeconds);
    // Rounded because the quotient may land just under a whole number; 2 s gives 120 frames.
    const long frames = std::lround(seconds / kFrameTime);
    Engine::Core::Runtime& runtime = session.Runtime();
    Autoplay bot;
    LevelReport report;
    SessionRecorder* recorder = session.Recorder();
    ApplicationEvents events(runtime, recorder);
    const auto onApplication = [&events](const Engine::Input::ScriptedInput::Type type) {
        if (const auto event = Session::ApplicationEventOf(type)) events.Send(*event);
    };
    double now = 0.0;
    for (long frame = 0; frame < frames && !runtime.QuitRequested(); ++frame) {
        Engine::Input::Input::BeginFrame();
        script.FeedUntil(static_cast<double>(frame) * kFrameTime, onApplication);
        events.ReadKeys();
        // A stopped game waits for its player; the bot plays only a running one.
        if (options.autoplay && !runtime.Paused()) bot.Step();
        if (recorder) recorder->Frame(static_cast<float>(kFrameTime));
        runtime.Frame(static_cast<float>(kFrameTime));
        // Multiplied from the frame number, not summed, so rounding errors do not pile up: after
        // frame 59 it is 60 steps, 1 s.
        now = static_cast<double>(frame + 1) * kFrameTime;
        if (afterFrame) afterFrame(now);
        if (!options.levels) continue;
        if (report.Observe(now)) Print(report.Last());
        // The last level's closing scene has played to its end once the next level is there.
        if (report.Completed() >= *options.levels && report.InPlay()) return true;
    }
    if (!options.levels) return true;
    // Time ran out or the game quit before the goal, so the level still in play gets its line too.
    if (report.InPlay()) Print(report.Current(now));
    return report.Completed() >= *options.levels;
}

}  // namespace Brightyard::App
