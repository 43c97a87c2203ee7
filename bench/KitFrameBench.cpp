// Frames of the kit's example scenes in the state a player sees them: the level HUD's widgets
// at work, the camera rig fitting its swinging boxes (shakes off: a shake is an event, not a
// frame's work), a finger drawing on the draw canvas, stroke after stroke, the ropes, the soft
// bodies and the small world behaviours. Beside them, the reference: an empty scene's frame
// with the same services. "allocs/frame" must stay 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "Engine/Core/Object.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Examples/CameraRigExample.h"
#include "app/Session.h"

namespace {

using Brightyard::App::Options;
using Brightyard::App::Session;
using Engine::Input::Input;
constexpr float kFrame = 1.0f / 60.0f;

// A headless session on one scene, in a data folder of its own, warmed up.
struct Scene {
    explicit Scene(const std::string& name) {
        Engine::Platform::Log::SetConsole(false);
        options.scene = name;
        options.seed = 1;
        options.dataDir =
            (std::filesystem::temp_directory_path() / ("brightyard-bench-" + name)).string();
        session = std::make_unique<Session>(options);
        Input::SetScreenSize(540, 960);
        if (!session->Start()) std::abort();
    }
    void Frames(const int count) {
        for (int i = 0; i < count; ++i) {
            Input::BeginFrame();
            session->Runtime().Frame(kFrame);
        }
    }
    Engine::Core::Scene& Live() { return session->Runtime().ActiveScene(); }
    Options options;
    std::unique_ptr<Session> session;
};

void BM_Reference_EmptySceneFrame(benchmark::State& state) {
    Scene scene("CameraRig");
    scene.Live().Clear();
    scene.Frames(120);
    Bench::MeasureSteadyFrames(state, [&] { scene.Frames(1); });
}

// Plain frames of a scene after `warmUp` frames of it.
void MeasureSceneFrames(benchmark::State& state, const std::string& name, const int warmUp) {
    Scene scene(name);
    scene.Frames(warmUp);
    Bench::MeasureSteadyFrames(state, [&] { scene.Frames(1); });
}

void BM_LevelHudFrame(benchmark::State& state) {
    MeasureSceneFrames(state, "LevelHud", 240);
}

void BM_CameraRigFitFrame(benchmark::State& state) {
    Scene scene("CameraRig");
    scene.Live().FindComponent<Hollowpine::Examples::CameraRigExample>()->shakeEvery = 0;
    scene.Frames(240);
    Bench::MeasureSteadyFrames(state, [&] { scene.Frames(1); });
}

// A finger zigzags across the draw area, a point a frame; after 100 points it slides out of
// the area (the stroke is erased), lifts and presses again.
void BM_DrawingFrame(benchmark::State& state) {
    Scene scene("DrawToMesh");
    int move = 0;
    const auto frame = [&] {
        Input::BeginFrame();
        if (move == 0) {
            Input::MouseButton(0, true, {100, 200});
        } else if (move <= 100) {
            Input::MouseMove(
                {100.0f + 3.0f * static_cast<float>(move), move % 2 ? 400.0f : 200.0f});
        } else if (move == 101) {
            Input::MouseMove({270, 900});
        } else {
            Input::MouseButton(0, false, {270, 900});
        }
        move = move == 102 ? 0 : move + 1;
        scene.session->Runtime().Frame(kFrame);
    };
    for (int i = 0; i < 300; ++i)
        frame();
    Bench::MeasureSteadyFrames(state, frame);
}

// The rope example: one rope at rest, one swinging behind its anchor, both reporting their
// length every frame.
void BM_RopeFrame(benchmark::State& state) {
    MeasureSceneFrames(state, "Rope", 240);
}

// Two soft bodies poked every 1.6 s, so they wobble through the measurement.
void BM_SoftBodyFrame(benchmark::State& state) {
    MeasureSceneFrames(state, "SoftBody", 240);
}

// The small behaviours once the tower's bricks are gone: the lamp's colour cycle, the gliding
// box, the billboard and the curved wire with two moving markers.
void BM_WorldUtilitiesFrame(benchmark::State& state) {
    MeasureSceneFrames(state, "WorldUtilities", 420);
}

}  // namespace

BENCHMARK(BM_Reference_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelHudFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CameraRigFitFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftBodyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorldUtilitiesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
