// The windowed game's drawing at 540 x 960, beside what a frame costs with nothing drawn:
// "ClearAndSwap" clears and swaps an empty window, "ShippedYard" plays the shipped yard at
// the level 8 debug preset (every machine built and stocked) as the game's window does, one
// game frame per iteration: the frame is gathered, the last one presented, the frame drawn,
// with shadows on (/1) or off (/0). Needs a display: run it
// under `xvfb-run -a -s "-screen 0 1024x1024x24"` with LIBGL_ALWAYS_SOFTWARE=1 to measure
// Mesa's software renderer. Google Benchmark's flags apply (--benchmark_filter,
// --benchmark_min_time, --benchmark_repetitions...). "allocs/frame" counts every heap
// allocation of a frame, the GL driver's own included; "draws" and the binds are the
// renderer's state changes in the last frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <epoxy/gl.h>

#include "AllocationCounter.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/RenderService.h"
#include "Engine/Rendering/ShadowSettings.h"
#include "Engine/Rendering/Window.h"
#include "app/Options.h"
#include "app/Session.h"

namespace {

using namespace Engine::Rendering;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr float kFrame = 1.0f / 60.0f;

// Times `frame` once per iteration.
template <class Frame>
void MeasureFrames(benchmark::State& state, Frame&& frame) {
    const long before = Bench::allocations.load();
    long frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        seconds += spent.count();
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(Bench::allocations.load() - before) /
                                     static_cast<double>(std::max(frames, 1L));
    state.counters["fps"] = static_cast<double>(frames) / std::max(seconds, 1e-9);
}

// One window for the whole run: a display server that resets when its last client leaves
// (xvfb-run's default) would refuse the next benchmark's window.
Window* SharedWindow(benchmark::State& state) {
    static Window window;
    static std::string error;
    static const bool open = [] {
        Engine::Platform::Log::SetConsole(false);
        return window.Open("Render benchmark", kWidth, kHeight, false, error);
    }();
    if (open) return &window;
    state.SkipWithError(error.c_str());
    return nullptr;
}

void BM_ClearAndSwap(benchmark::State& state) {
    Window* window = SharedWindow(state);
    if (!window) return;
    MeasureFrames(state, [window] {
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFinish();
        window->SwapBuffers();
    });
}

void BM_ShippedYard(benchmark::State& state) {
    Window* shared = SharedWindow(state);
    if (!shared) return;
    Window& window = *shared;
    const auto folder = std::filesystem::temp_directory_path() / "brightyard-render-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        Brightyard::App::Options options;
        options.seed = 1;
        options.dataDir = folder.string();
        options.debugLevel = 8;
        const auto size = window.DrawableSize();
        Engine::Input::Input::SetScreenSize(size.x, size.y);
        Brightyard::App::Session session(options);
        auto& runtime = session.Runtime();
        auto& renderer = runtime.AddService(std::make_unique<RenderService>());
        std::string error;
        if (!session.Start() || !renderer.Initialise(error)) {
            state.SkipWithError(error.empty() ? "the shipped scene does not load" : error.c_str());
            return;
        }
        renderer.SetViewport(size.x, size.y);
        renderer.Shadows().enabled = state.range(0) != 0;
        renderer.SetBeforeScreenDrawing([&window] { window.SwapBuffers(); });
        for (int i = 0; i < 60; ++i)  // warm up: uploads, buffers, the first steps
            runtime.Frame(kFrame);
        MeasureFrames(state, [&] { runtime.Frame(kFrame); });
        const RenderStats& stats = renderer.LastFrameStats();
        state.counters["draws"] = stats.drawCalls;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["programBinds"] = stats.programBinds;
        state.counters["textureBinds"] = stats.textureBinds;
        state.counters["meshBinds"] = stats.meshBinds;
        renderer.SetBeforeScreenDrawing(nullptr);
        renderer.Shutdown();
        session.Finish();
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_ClearAndSwap)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShippedYard)
    ->ArgName("shadows")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
