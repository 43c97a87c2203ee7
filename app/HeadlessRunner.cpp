#include "app/HeadlessRunner.h"

#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "app/Autoplay.h"
#include "app/Session.h"

namespace Brightyard::App {

int RunHeadless(const Options& options) {
    Engine::Input::ScriptedInput script;
    if (!Session::LoadInput(options, script)) return 2;
    Session session(options);
    const Engine::Math::Vector2Int screen = script.ScreenSize();
    Engine::Input::Input::SetScreenSize(screen.x, screen.y);
    if (!session.Start()) return 1;
    PlayHeadless(session, script, options);
    Engine::Platform::Log::Info("Headless run ended after {} frames",
                                Engine::Core::Time::FrameCount());
    return session.Finish() ? 0 : 1;
}

void PlayHeadless(Session& session, Engine::Input::ScriptedInput& script, const Options& options,
                  const std::function<void(double seconds)>& afterFrame) {
    constexpr double kFrameTime = 1.0 / 60.0;
    const double seconds = options.seconds.value_or(Options::kDefaultHeadlessSeconds);
    const long frames = std::lround(seconds / kFrameTime);
    Engine::Core::Runtime& runtime = session.Runtime();
    Autoplay bot;
    for (long frame = 0; frame < frames && !runtime.QuitRequested(); ++frame) {
        Engine::Input::Input::BeginFrame();
        script.FeedUntil(static_cast<double>(frame) * kFrameTime,
                         [&runtime](const auto type) { Session::ApplicationEvent(runtime, type); });
        if (options.autoplay) bot.Step();
        runtime.Frame(static_cast<float>(kFrameTime));
        if (afterFrame) afterFrame(static_cast<double>(frame + 1) * kFrameTime);
    }
}

}  // namespace Brightyard::App
