#include "app/WebRunner.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "Brightyard/Gameplay/Player.h"
#include "Brightyard/Manager/GameManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "app/Autoplay.h"
#include "app/Session.h"
#include "app/WindowedLoop.h"

namespace Brightyard::App {

namespace {

// Where the page mounts the IndexedDB folder.
constexpr const char* kPersistentFolder = "/persist";
// Real seconds between two frame-time lines on the console.
constexpr double kReportSeconds = 5.0;

// Everything one page's game owns; it outlives RunInBrowser, which returns to the browser.
struct BrowserGame {
    Options options;
    Engine::Input::ScriptedInput script;
    Autoplay bot;
    WindowedSettings settings;
    Engine::Rendering::Window window;
    std::unique_ptr<Session> session;
    std::unique_ptr<WindowedLoop> loop;
    bool hidden = false;
    bool running = false;
    double lastReport = 0.0;
    std::string report;
};

std::unique_ptr<BrowserGame>& TheGame() {
    static std::unique_ptr<BrowserGame> game;
    return game;
}

void PrintFrameTimes(BrowserGame& game) {
    if (game.loop->Times().Count() == 0) return;
    game.report = game.loop->Times().Report();
    std::printf("Frame times: %s\n", game.report.c_str());
    std::fflush(stdout);
}

void Stop(BrowserGame& game) {
    emscripten_cancel_main_loop();
    game.running = false;
    game.loop->End();
    game.session->Finish();
    game.window.Close();
}

void Frame() {
    BrowserGame& game = *TheGame();
    // A hidden page is paused: its game time stands still.
    if (game.hidden) return;
    if (!game.loop->Step()) return Stop(game);
    const double now = emscripten_get_now() / 1000.0;
    if (now - game.lastReport >= kReportSeconds) {
        game.lastReport = now;
        PrintFrameTimes(game);
    }
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    BrowserGame& game = *TheGame();
    if (!game.running || game.hidden == static_cast<bool>(event->hidden)) return EM_FALSE;
    game.hidden = event->hidden;
    // The platform's pause, as a window's focus loss: game time stops, the pause panel shows
    // and the pause saves the progress, as a phone's does; showing the page again resumes.
    game.loop->SetPaused(game.hidden);
    if (!game.hidden) game.loop->SkipWaitedTime();
    Engine::Platform::Log::Info("Page {}", game.hidden ? "hidden: paused" : "shown: resumed");
    return EM_FALSE;
}

const Gameplay::Player* ThePlayer() {
    const Manager::GameManager* manager = Manager::GameManager::Instance();
    return manager ? manager->player.Get() : nullptr;
}

}  // namespace

int RunInBrowser(const Options& options) {
    auto& game = TheGame();
    game = std::make_unique<BrowserGame>();
    game->options = options;
    game->options.mobile = true;
    if (game->options.dataDir.empty()) game->options.dataDir = kPersistentFolder;
    if (!Session::LoadInput(game->options, game->script)) return 2;
    game->settings = WindowedSettingsFor(game->options, game->script, game->bot);
    std::string error;
    if (!game->window.Open("Brightyard", game->settings.width, game->settings.height, true,
                           error)) {
        std::fprintf(stderr, "brightyard: %s\n", error.c_str());
        return 1;
    }
    game->session = std::make_unique<Session>(game->options);
    const Engine::Math::IntVector2 size = game->window.DrawableSize();
    Engine::Input::Input::SetScreenSize(size.x, size.y);
    if (!game->session->Start()) return 1;
    game->loop =
        std::make_unique<WindowedLoop>(game->window, game->session->Runtime(), game->settings);
    if (!game->loop->Begin()) return 1;
    game->running = true;
    game->lastReport = emscripten_get_now() / 1000.0;
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return 0;
}

}  // namespace Brightyard::App

// The page's view of the game, for its status line and the browser tests.
extern "C" {

EMSCRIPTEN_KEEPALIVE int brightyard_frames() {
    return Engine::Core::Time::FrameCount();
}

EMSCRIPTEN_KEEPALIVE double brightyard_game_time() {
    return Engine::Core::Time::TimeSinceStart();
}

EMSCRIPTEN_KEEPALIVE int brightyard_paused() {
    const auto& game = Brightyard::App::TheGame();
    return game && game->hidden ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int brightyard_running() {
    const auto& game = Brightyard::App::TheGame();
    return game && game->running ? 1 : 0;
}

// The worker's place on the ground: x, then z; 0 without a worker.
EMSCRIPTEN_KEEPALIVE double brightyard_player_axis(const int axis) {
    const Brightyard::Gameplay::Player* player = Brightyard::App::ThePlayer();
    if (!player) return 0.0;
    const Engine::Math::Vector3 at = player->GetTransform().Position();
    return axis == 0 ? at.x : at.z;
}

// "N frames, mean M ms (F fps), 99th percentile P ms, worst W ms" so far.
EMSCRIPTEN_KEEPALIVE const char* brightyard_frame_times() {
    auto& game = Brightyard::App::TheGame();
    if (!game || !game->loop) return "";
    game->report = game->loop->Times().Report();
    return game->report.c_str();
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
