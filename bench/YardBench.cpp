// The whole yard headless in active play, at level 5 (cars and the wall): the autoplay bot
// carries batteries and water, builds the machines and stations, feeds the machines, and the
// workers walk to their bicycles. After a five-second warm-up (the pools filled, the first
// batteries picked up) it times one minute of game time inside the building phase, and shows
// the yard was busy: "moved" counts the items that joined a stack in that minute and "built"
// the machines and stations finished in it. The budget is 0.1 ms of processor time per frame and no
// allocation in a steady frame
// ("allocs/frame"); the frames that show a machine or its tiles for the first time are set-up
// work, counted apart ("setup frames", "allocs/setup frame"). Beside it, in the same run, the
// reference: an empty frame of the same runtime and services.
// BM_YardJobPhase does the same for level 8, whose three jobs all take part: from 20 s in, the
// four minutes in which the bot clears the leaves, washes both cars and starts on the wall,
// with the work done in the window beside the time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Car.h"
#include "Brightyard/Manager/GameManager.h"
#include "app/Session.h"
#include "bench/ActiveYard.h"

namespace {

constexpr int kWarmUpFrames = 60 * 5;
constexpr int kMeasuredFrames = 60 * 60;

double PerFrame(const long count, const long frames) {
    return frames > 0 ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
}

std::filesystem::path Folder(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

void BM_YardActivePlay(benchmark::State& state) {
    Bench::ActiveYard yard(Folder("brightyard-yard-bench"), 5);
    if (!yard.Started()) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        yard.Frame();
    const Bench::Activity before = yard.Counted();
    for (auto _ : state)
        yard.Frame();
    const Bench::Activity window = yard.Counted() - before;
    state.counters["allocs/frame"] = PerFrame(window.steadyAllocations, window.steadyFrames);
    state.counters["setup frames"] = static_cast<double>(window.setUpFrames);
    state.counters["allocs/setup frame"] = PerFrame(window.setUpAllocations, window.setUpFrames);
    state.counters["moved"] = static_cast<double>(window.moved);
    state.counters["fuelled"] = static_cast<double>(window.fuelled);
    state.counters["built"] = static_cast<double>(window.built);
    if (window.moved + window.fuelled == 0)
        state.SkipWithError("no item moved: the yard stood still");
    if (window.steadyAllocations > 0) state.SkipWithError("heap allocation in a steady frame");
}

// The same runtime and services with nothing in the scene: the frame's fixed cost.
void BM_EmptyFrameReference(benchmark::State& state) {
    const std::filesystem::path folder = Folder("brightyard-yard-bench-reference");
    Engine::Platform::Log::SetConsole(false);
    {
        Brightyard::App::Options options;
        options.headless = true;
        options.dataDir = folder.string();
        Brightyard::App::Session session(options);
        Engine::Core::Runtime& runtime = session.Runtime();
        for (int i = 0; i < kWarmUpFrames; ++i)
            runtime.Frame(Bench::ActiveYard::kFrame);
        Bench::MeasureSteadyFrames(state, [&] {
            Engine::Input::Input::BeginFrame();
            runtime.Frame(Bench::ActiveYard::kFrame);
        });
        session.Finish();
    }
    std::filesystem::remove_all(folder);
}

constexpr int kJobsWarmUpFrames = 60 * 20;
constexpr int kJobsFrames = 60 * 235;

void BM_YardJobPhase(benchmark::State& state) {
    Bench::ActiveYard yard(Folder("brightyard-yard-jobs-bench"), 8);
    const auto* manager = yard.Started() ? Brightyard::Manager::GameManager::Instance() : nullptr;
    if (!manager) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (int i = 0; i < kJobsWarmUpFrames; ++i)
        yard.Frame();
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
    const Bench::Activity before = yard.Counted();
    for (auto _ : state)
        yard.Frame();
    const Bench::Activity window = yard.Counted() - before;
    state.counters["allocs/frame"] = PerFrame(window.steadyAllocations, window.steadyFrames);
    state.counters["setup frames"] = static_cast<double>(window.setUpFrames);
    state.counters["fuelled"] = static_cast<double>(window.fuelled);
    state.counters["leaves"] = leaves.CompletedObjective() - leavesBefore;
    state.counters["cars washed"] = washed() - washedBefore;
    state.counters["wall painted"] = wall.PaintProgress() - paintedBefore;
    state.counters["jobs done"] = leaves.IsFinished() + cars.IsFinished() + wall.IsFinished();
    if (washed() == washedBefore || wall.PaintProgress() == paintedBefore)
        state.SkipWithError("no job was worked: the yard stood still");
    if (window.steadyAllocations > 0) state.SkipWithError("heap allocation in a steady frame");
}

BENCHMARK(BM_YardActivePlay)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_YardJobPhase)->Unit(benchmark::kMicrosecond)->Iterations(kJobsFrames);
BENCHMARK(BM_EmptyFrameReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
