// Cost of a curved line whose markers move every frame, as a swinging cable would: the markers
// are gathered, the line smoothed and handed to its renderer. "allocs/frame" counts heap
// allocations per frame once the buffers are warm and must stay 0.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCounter.h"
#include "Brightyard/Utils/CurvedLinePoint.h"
#include "Brightyard/Utils/CurvedLineRenderer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/LineRenderer.h"

namespace {

void BM_CurvedLineWithMovingMarkers(benchmark::State& state) {
    Engine::Platform::Log::SetConsole(false);
    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    Engine::Core::Object& wire = scene.CreateObject("Wire");
    auto& line = wire.AttachComponent<Engine::Rendering::LineRenderer>();
    wire.AttachComponent<Brightyard::Utils::CurvedLineRenderer>();
    std::vector<Engine::Core::Transform*> markers;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        Engine::Core::Object& marker = scene.CreateObject("Marker", &wire.GetTransform());
        marker.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        marker.AttachComponent<Brightyard::Utils::CurvedLinePoint>();
        markers.push_back(&marker.GetTransform());
    }
    int frame = 0;
    const auto step = [&] {
        const float phase = 0.1f * static_cast<float>(++frame);
        for (size_t i = 0; i < markers.size(); ++i)
            markers[i]->SetLocalPosition(
                {static_cast<float>(i), std::sin(phase + static_cast<float>(i)), 0.0f});
        runtime.Frame(1.0f / 60.0f);
    };
    // A whole swing first: the buffers grow to the longest the line gets.
    for (int i = 0; i < 100; ++i)
        step();
    Bench::MeasureSteadyFrames(state, step);
    state.counters["line points"] = static_cast<double>(line.PositionCount());
}

}  // namespace

BENCHMARK(BM_CurvedLineWithMovingMarkers)->Arg(8)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
