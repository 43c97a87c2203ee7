// The whole yard headless, played by the autoplay bot through the pointer: after a warm-up in
// which it builds every machine and station, machines run, workers pedal, stacks pull and the
// player keeps carrying. Reports the processor time of one frame (the budget is 1 ms) and heap
// allocations per frame (buffers grow to their working size during the warm-up, then none).
// BM_YardJobsFrame plays level 3, whose three jobs all take part, through two and a half
// minutes in which the bot clears the leaves, washes both cars and paints the wall, and shows
// the work done beside the time (budget 0.1 ms); BM_EmptyFrame is the runtime's own frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Car.h"
#include "Brightyard/Manager/GameManager.h"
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

// From 20 s into level 3, the whole job phase: the last leaves, both cars, the wall.
constexpr int kJobsWarmUpFrames = 60 * 20;
constexpr int kJobsFrames = 60 * 150;

void BM_YardJobsFrame(benchmark::State& state) {
    Engine::Platform::Log::SetConsole(false);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "brightyard-yard-jobs-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "preferences.json") << "{\"level\": 3}";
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
    for (int i = 0; i < kJobsWarmUpFrames; ++i)
        step();
    const auto* manager = Brightyard::Manager::GameManager::Instance();
    const auto& leaves = *manager->cleaningLeavesAction;
    const auto& cars = *manager->washingCarsAction;
    const auto& wall = *manager->paintingWallAction;
    const auto washed = [&] {
        float sum = 0.0f;
        for (const auto& car : cars.Cars())
            sum += car ? car->CleanProgress() : 0.0f;
        return sum;
    };
    const int leavesBefore = leaves.CompletedObjective();
    const float washedBefore = washed();
    const float paintedBefore = wall.PaintProgress();
    Bench::MeasureSteadyFrames(state, step);
    state.counters["leaves"] = leaves.CompletedObjective() - leavesBefore;
    state.counters["cars washed"] = washed() - washedBefore;
    state.counters["wall painted"] = wall.PaintProgress() - paintedBefore;
    state.counters["jobs done"] = leaves.IsFinished() + cars.IsFinished() + wall.IsFinished();
    session.Finish();
    std::filesystem::remove_all(folder);
}

// Reference: a frame of the same runtime with nothing in its scene.
void BM_EmptyFrame(benchmark::State& state) {
    Engine::Core::Runtime runtime;
    Bench::MeasureSteadyFrames(state, [&] { runtime.Frame(kFrame); });
}

BENCHMARK(BM_YardFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YardJobsFrame)->Iterations(kJobsFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
