// The whole yard headless, played by the autoplay bot through the pointer: after a warm-up in
// which it builds every machine and station, machines run, workers pedal, stacks pull and the
// player keeps carrying. Reports the processor time of one frame (the budget is 1 ms) and heap
// allocations per frame (buffers grow to their working size during the warm-up, then none).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
#include "app/Autoplay.h"
#include "app/Session.h"
#include "bench/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_YardFrame(benchmark::State& state) {
    Engine::Platform::Log::SetConsole(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "brightyard-yard-bench";
    std::filesystem::remove_all(folder);
    Brightyard::App::Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = folder.string();
    options.autoplay = true;
    Brightyard::App::Session session(options);
    if (!session.Start()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    Engine::Core::Runtime& runtime = session.Runtime();
    Brightyard::App::Autoplay bot;
    const auto step = [&] {
        Engine::Input::Input::BeginFrame();
        bot.Step();
        runtime.Frame(kFrame);
    };
    for (int i = 0; i < 60 * 200; ++i)
        step();  // every machine built, the economy running
    Bench::MeasureSteadyFrames(state, step);
    session.Finish();
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_YardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
