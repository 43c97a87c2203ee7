// The whole yard headless: the shipped scene after a scripted start has built the battery and
// water producers, so machines run, stacks pull and the player's ring and camera follow. Reports
// the processor time of one frame (the budget is 1 ms) and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInput.h"
#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Log.h"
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
    options.inputFile = BRIGHTYARD_SOURCE_DIR "/tests/app/input/battery_to_water.json";
    Engine::Input::ScriptedInput script;
    if (!Brightyard::App::Session::LoadInput(options, script)) {
        state.SkipWithError("cannot read the input script");
        return;
    }
    Brightyard::App::Session session(options);
    if (!session.Start()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    Engine::Core::Runtime& runtime = session.Runtime();
    int frame = 0;
    const auto step = [&] {
        Engine::Input::Input::BeginFrame();
        script.FeedUntil(static_cast<double>(frame++) * kFrame);
        runtime.Frame(kFrame);
    };
    for (int i = 0; i < 60 * 16; ++i)
        step();  // the script builds both machines
    Bench::MeasureSteadyFrames(state, step);
    session.Finish();
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_YardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
