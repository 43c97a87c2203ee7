// The closest-time query a runner makes every physics step, on vertex paths of 100 and 1,000
// points, beside its reference in the same run: a plain scan for the nearest of the same
// points, the least any nearest-point search has to do. Budget: under 5 us at 100 points.
// Point and rotation lookups by time, the other per-step queries, are timed too.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "AllocationCounter.h"
#include "Engine/Math/Random.h"
#include "Engine/Paths/VertexPath.h"

namespace {

using Engine::Math::Vector3;
using Engine::Paths::VertexPath;

// A winding road through the given number of points, a unit apart or so.
VertexPath Road(const int points) {
    std::vector<Vector3> road;
    for (int i = 0; i < points; ++i) {
        const float z = static_cast<float>(i);
        road.push_back({6.0f * std::sin(z * 0.08f), 0.5f * std::sin(z * 0.05f), z});
    }
    return VertexPath(road, false, Engine::Paths::PathSpace::XYZ);
}

// Positions a runner might be at: near the road, anywhere along it.
std::array<Vector3, 64> Positions(const VertexPath& path) {
    Engine::Math::Random::InitState(5);
    std::array<Vector3, 64> positions;
    for (Vector3& position : positions) {
        const Vector3 on = path.GetPointAtTime(Engine::Math::Random::Range(0.0f, 1.0f));
        position = on + Vector3{Engine::Math::Random::Range(-2.0f, 2.0f), 0.0f,
                                Engine::Math::Random::Range(-0.5f, 0.5f)};
    }
    return positions;
}

void BM_ClosestTimeOnPath(benchmark::State& state) {
    const VertexPath path = Road(static_cast<int>(state.range(0)));
    const auto positions = Positions(path);
    size_t i = 0;
    Bench::MeasureSteadyFrames(state, [&] {
        benchmark::DoNotOptimize(path.GetClosestTimeOnPath(positions[i++ % positions.size()]));
    });
}

// The reference: the nearest vertex by a plain scan of the same points.
void BM_NearestVertexScan(benchmark::State& state) {
    const VertexPath path = Road(static_cast<int>(state.range(0)));
    const auto positions = Positions(path);
    size_t i = 0;
    Bench::MeasureSteadyFrames(state, [&] {
        const Vector3& position = positions[i++ % positions.size()];
        float best = std::numeric_limits<float>::max();
        size_t nearest = 0;
        for (size_t v = 0; v < path.NumPoints(); ++v) {
            const Vector3 offset = path.GetPoint(v) - position;
            const float distance = glm::dot(offset, offset);
            if (distance < best) {
                best = distance;
                nearest = v;
            }
        }
        benchmark::DoNotOptimize(nearest);
    });
}

void BM_PointAndRotationAtTime(benchmark::State& state) {
    const VertexPath path = Road(static_cast<int>(state.range(0)));
    float t = 0.0f;
    Bench::MeasureSteadyFrames(state, [&] {
        t = t >= 1.0f ? 0.0f : t + 0.0137f;
        benchmark::DoNotOptimize(path.GetPointAtTime(t));
        benchmark::DoNotOptimize(path.GetRotationAtTime(t));
    });
}

BENCHMARK(BM_ClosestTimeOnPath)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NearestVertexScan)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointAndRotationAtTime)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
