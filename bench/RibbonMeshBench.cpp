// A finished stroke of 129 points (the draw canvas's cap of 128 plus the one it still takes)
// turned into its ribbon mesh, optimisation included: it runs once on release, inside one
// frame, so it must stay under 1 ms. Beside it, the reference: a mesh of the same size built
// from ready lists (copy, normals, bounds, tangents), the part every generated mesh pays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Rendering/Mesh.h"
#include "Hollowpine/Scripts/Helpers/MeshHelper.h"

namespace {

using Engine::Math::Vector3;
using Hollowpine::Scripts::Helpers::MeshHelper;
using Hollowpine::Scripts::Helpers::PointsToMeshOptions;
using Hollowpine::Scripts::Helpers::PointsToMeshResult;

// A looping scrawl in screen pixels, 8 pixels between points, as a finger draws it.
std::vector<Vector3> Stroke() {
    std::vector<Vector3> points;
    Vector3 at{200.0f, 300.0f, -1.0f};
    for (int i = 0; i < 129; ++i) {
        points.push_back(at);
        const float heading = 0.09f * static_cast<float>(i) + 0.6f * std::sin(0.3f * i);
        at += Vector3{std::cos(heading), std::sin(heading), 0.0f} * 8.0f;
    }
    return points;
}

PointsToMeshOptions CanvasOptions(const std::vector<Vector3>& points) {
    PointsToMeshOptions options;
    options.PivotPosition = points.front();
    options.WidthMultiply = 0.125f;  // one cube per 8 pixels
    options.SkipStep = 1;
    return options;
}

void BM_StrokeToRibbonMesh(benchmark::State& state) {
    const std::vector<Vector3> points = Stroke();
    const PointsToMeshOptions options = CanvasOptions(points);
    size_t vertices = 0, indices = 0;
    for (auto _ : state) {
        PointsToMeshResult result = MeshHelper::PointsToMesh(points, options);
        vertices = result.Mesh->vertices.size();
        indices = result.Mesh->subMeshes[0].size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["indices"] = static_cast<double>(indices);
    state.counters["budget_us"] = 1000.0;
}

void BM_Reference_SameSizeMeshFromReadyLists(benchmark::State& state) {
    const std::vector<Vector3> points = Stroke();
    const PointsToMeshResult built = MeshHelper::PointsToMesh(points, CanvasOptions(points));
    const std::vector<Vector3> vertices = built.Mesh->vertices;
    const std::vector<std::uint32_t> indices = built.Mesh->subMeshes[0];
    for (auto _ : state) {
        auto mesh = std::make_shared<Engine::Rendering::Mesh>();
        mesh->vertices = vertices;
        mesh->SetTriangles(indices);
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        mesh->RecalculateTangents();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["vertices"] = static_cast<double>(vertices.size());
    state.counters["indices"] = static_cast<double>(indices.size());
}

}  // namespace

BENCHMARK(BM_StrokeToRibbonMesh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_SameSizeMeshFromReadyLists)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
