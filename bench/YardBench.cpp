// The whole yard headless in active play, at level 5 (cars and the wall): the autoplay bot
// carries batteries and water, builds the machines and stations, feeds the machines, and the
// workers walk to their bicycles. After a five-second warm-up (the pools filled, the first
// batteries picked up) it times one minute of game time inside the building phase, and shows
// the yard was busy: "moved" counts the items that joined a stack in that minute and "built"
// the machines and stations finished in it. The budget is 0.1 ms of processor time per frame and
// no allocation in any frame ("allocs/frame" over every frame, "alloc frames" the frames that
// made any, "most in a frame"). Beside it, in the same run, the reference: an empty frame of the
// same runtime and services.
// BM_YardJobPhase does the same for level 8, whose three jobs all take part: from 20 s in, the
// four minutes in which the bot clears the leaves, washes both cars and starts on the wall,
// with the work done in the window beside the time.
// BM_YardEightLevels plays levels 1 to 8 from a fresh start, through every closing ride and
// reload, and counts every frame of play; BM_YardLevelLoads reports the same run's level loads
// (the frame that loads a scene and the next, which creates and starts it) and its completion
// frames (which write the preference and the progress file) on a line of their own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/Car.h"
#include "Brightyard/Manager/GameManager.h"
#include "app/LevelReport.h"
#include "app/Session.h"
#include "bench/ActiveYard.h"

namespace {

constexpr int kWarmUpFrames = 60 * 5;
constexpr int kMeasuredFrames = 60 * 60;

double PerFrame(const long count, const long frames) {
    return frames > 0 ? static_cast<double>(count) / static_cast<double>(frames) : 0.0;
}

// Every frame of play in the window; allocations over the budget of none are named in the label,
// with the counters and times still shown.
void ReportAllocations(benchmark::State& state, const Bench::Activity& window) {
    state.counters["allocs/frame"] = PerFrame(window.allocations, window.frames);
    state.counters["alloc frames"] = static_cast<double>(window.allocatingFrames);
    state.counters["most in a frame"] = static_cast<double>(window.mostInAFrame);
    if (window.allocations > 0)
        state.SetLabel("over budget: " + std::to_string(window.allocations) +
                       " heap allocations in frames of play");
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
    ReportAllocations(state, window);
    state.counters["moved"] = static_cast<double>(window.moved);
    state.counters["fuelled"] = static_cast<double>(window.fuelled);
    state.counters["built"] = static_cast<double>(window.built);
    if (window.moved + window.fuelled == 0)
        state.SkipWithError("no item moved: the yard stood still");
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
    ReportAllocations(state, window);
    state.counters["fuelled"] = static_cast<double>(window.fuelled);
    state.counters["leaves"] = leaves.CompletedObjective() - leavesBefore;
    state.counters["cars washed"] = washed() - washedBefore;
    state.counters["wall painted"] = wall.PaintProgress() - paintedBefore;
    state.counters["jobs done"] = leaves.IsFinished() + cars.IsFinished() + wall.IsFinished();
    if (washed() == washedBefore || wall.PaintProgress() == paintedBefore)
        state.SkipWithError("no job was worked: the yard stood still");
}

// Levels 1 to 8 from a fresh start, once per program: both benchmarks below read it.
struct EightLevels {
    Bench::Activity activity;
    double playSeconds = 0.0;  // processor time of the frames of play
    int completed = 0;
    bool started = false;
};

const EightLevels& PlayEightLevels() {
    static const EightLevels run = [] {
        EightLevels result;
        Bench::ActiveYard yard(Folder("brightyard-yard-eight-levels"), 1);
        result.started = yard.Started();
        if (!result.started) return result;
        Brightyard::App::LevelReport report;
        constexpr long kMostFrames = 60L * 60 * 60;  // an hour of game time
        for (long frame = 0; frame < kMostFrames && result.completed < 8; ++frame) {
            const long loadsBefore = yard.LoadFrames();
            const std::clock_t begin = std::clock();
            yard.Frame();
            const std::clock_t end = std::clock();
            if (yard.LoadFrames() == loadsBefore)
                result.playSeconds += static_cast<double>(end - begin) / CLOCKS_PER_SEC;
            if (report.Observe(static_cast<double>(frame + 1) * Bench::ActiveYard::kFrame))
                ++result.completed;
        }
        result.activity = yard.Counted();
        return result;
    }();
    return run;
}

void BM_YardEightLevels(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayEightLevels());
    const EightLevels& run = PlayEightLevels();
    if (!run.started) {
        state.SkipWithError("the scene did not load");
        return;
    }
    state.counters["levels"] = run.completed;
    state.counters["frames"] = static_cast<double>(run.activity.frames);
    state.counters["us/frame"] =
        1e6 * run.playSeconds / static_cast<double>(std::max(run.activity.frames, 1L));
    ReportAllocations(state, run.activity);
    if (run.completed < 8) state.SkipWithError("the bot did not complete eight levels");
}

void BM_YardLevelLoads(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayEightLevels());
    const EightLevels& run = PlayEightLevels();
    state.counters["load frames"] = static_cast<double>(run.activity.loadFrames);
    state.counters["allocs/load"] =
        PerFrame(run.activity.loadAllocations, std::max(run.activity.loadFrames / 2, 1L));
    state.counters["completions"] = static_cast<double>(run.activity.completionFrames);
    state.counters["allocs/completion"] =
        PerFrame(run.activity.completionAllocations, run.activity.completionFrames);
}

BENCHMARK(BM_YardActivePlay)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_YardJobPhase)->Unit(benchmark::kMicrosecond)->Iterations(kJobsFrames);
BENCHMARK(BM_EmptyFrameReference)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_YardEightLevels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YardLevelLoads)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
