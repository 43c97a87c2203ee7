// Cost of one physics step of the two simulations as a player sees them: a 50-section rope
// hanging from an attachment that keeps moving sideways, and a 2,000-vertex soft body that keeps
// being pushed about (and the same body come to rest). Budget: 50 us a step each, shown as "budget
// us". Beside each, its reference: the least work any such step must do, written flat (one pass of
// the rope's spring forces with an explicit Euler update; the soft body's vertex copy through the
// world and back with the mesh's bounds). "allocs/frame" counts heap allocations per step and must
// stay 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "AllocationCounter.h"
#include "Brightyard/Utils/RopeController.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/MeshSource.h"
#include "Hollowpine/Scripts/Gameplay/SoftBody.h"

namespace {

using Brightyard::Utils::RopeController;
using Brightyard::Utils::RopeSection;
using Engine::Math::Vector3;

constexpr int kRopeSections = 50;

constexpr float kStep = 0.02f;
constexpr double kBudgetMicroseconds = 50.0;

struct HangingRope {
    HangingRope() {
        Engine::Platform::Log::SetConsole(false);
        anchor = &scene.CreateObject("Anchor").GetTransform();
        anchor->SetPosition({0.0f, 60.0f, 0.0f});
        Engine::Core::Object& weight = scene.CreateObject("Weight");
        weight.AttachComponent<Engine::Physics::Rigidbody>().isKinematic = true;
        Engine::Core::Object& object = scene.CreateObject("Rope");
        object.AttachComponent<Engine::Rendering::LineRenderer>();
        rope = &object.AttachComponent<RopeController>();
        rope->whatTheRopeIsConnectedTo = anchor;
        rope->whatIsHangingFromTheRope = &weight.GetTransform();
        runtime.Frame(0.001f);
        rope->allRopeSections.clear();
        for (int k = kRopeSections - 1; k >= 0; --k)
            rope->allRopeSections.emplace_back(Vector3(0.0f, 60.0f - static_cast<float>(k), 0.0f));
        for (int i = 0; i < 100; ++i)
            Step();
    }
    // The attachment sways, so the chain never comes to rest.
    void Step() {
        anchor->SetPosition({std::sin(0.05f * static_cast<float>(++steps)) * 2.0f, 60.0f, 0.0f});
        rope->Step(kStep);
    }
    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    Engine::Core::Transform* anchor = nullptr;
    RopeController* rope = nullptr;
    int steps = 0;
};

void BM_RopeStep50Sections(benchmark::State& state) {
    HangingRope hanging;
    Bench::MeasureSteadyFrames(state, [&] { hanging.Step(); });
    state.counters["sections"] = static_cast<double>(hanging.rope->allRopeSections.size());
    state.counters["budget us"] = kBudgetMicroseconds;
}

void BM_RopeReferenceOneEulerForcePass(benchmark::State& state) {
    HangingRope hanging;
    std::vector<RopeSection> chain = hanging.rope->allRopeSections;
    std::vector<Vector3> springs(chain.size() - 1);
    const float k = 40.0f, d = 2.0f, drag = 0.05f, mass = 0.2f;
    Bench::MeasureSteadyFrames(state, [&] {
        for (size_t i = 0; i + 1 < chain.size(); ++i) {
            const Vector3 delta = chain[i + 1].pos - chain[i].pos;
            const float length = glm::length(delta);
            const float tension =
                k * (length - 1.0f) + d * glm::dot(chain[i + 1].vel - chain[i].vel, delta) / length;
            springs[i] = delta * (tension / length);
        }
        for (size_t j = 0; j + 1 < chain.size(); ++j) {
            const Vector3 force = springs[j] - (j > 0 ? springs[j - 1] : Vector3(0.0f));
            const Vector3& v = chain[j].vel;
            const Vector3 a =
                (force + mass * Vector3(0, -9.81f, 0) - drag * glm::length(v) * v) / mass;
            chain[j].pos += v * kStep;
            chain[j].vel += a * kStep;
        }
        benchmark::DoNotOptimize(chain.data());
    });
    state.counters["sections"] = static_cast<double>(chain.size());
}

struct PokedJelly {
    PokedJelly() {
        Engine::Platform::Log::SetConsole(false);
        mesh = std::make_shared<const Engine::Rendering::Mesh>(
            Engine::Rendering::Mesh::Sphere(49, 39));
        Engine::Core::Object& object = runtime.ActiveScene().CreateObject("Jelly");
        object.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        object.AttachComponent<Engine::Rendering::MeshSource>().mesh = mesh;
        object.AttachComponent<Engine::Rendering::MeshRenderer>();
        body = &object.AttachComponent<Hollowpine::Scripts::Gameplay::SoftBody>();
        runtime.Frame(0.001f);
        for (int i = 0; i < 100; ++i)
            Step();
    }
    // A sideways jump every 20 steps, so the vertices never all come to rest.
    void Step() {
        if (++steps % 20 == 0)
            body->GetTransform().Translate({steps % 40 == 0 ? 0.5f : -0.5f, 0.0f, 0.0f});
        body->Step();
    }
    Engine::Core::Runtime runtime;
    std::shared_ptr<const Engine::Rendering::Mesh> mesh;
    Hollowpine::Scripts::Gameplay::SoftBody* body = nullptr;
    int steps = 0;
};

void BM_SoftBodyStep2000Vertices(benchmark::State& state) {
    PokedJelly jelly;
    Bench::MeasureSteadyFrames(state, [&] { jelly.Step(); });
    state.counters["vertices"] = static_cast<double>(jelly.body->softBodyVertices.size());
    state.counters["budget us"] = kBudgetMicroseconds;
}

// The same body long after its last push, as most soft bodies sit most of the time: every mass
// snapped onto its target and stopped.
void BM_SoftBodyStep2000VerticesAtRest(benchmark::State& state) {
    PokedJelly jelly;
    for (int i = 0; i < 1000; ++i)
        jelly.body->Step();
    Bench::MeasureSteadyFrames(state, [&] { jelly.body->Step(); });
    state.counters["vertices"] = static_cast<double>(jelly.body->softBodyVertices.size());
    state.counters["budget us"] = kBudgetMicroseconds;
}

void BM_SoftBodyReferenceVertexRoundTrip(benchmark::State& state) {
    PokedJelly jelly;
    const std::vector<Vector3>& source = jelly.mesh->vertices;
    Engine::Rendering::Mesh out = *jelly.mesh;
    std::vector<Vector3> work(source.size());
    const Engine::Core::Transform& transform = jelly.body->GetTransform();
    Bench::MeasureSteadyFrames(state, [&] {
        const Engine::Math::Matrix4 toWorld = transform.LocalToWorldMatrix();
        const Engine::Math::Matrix4 toLocal = transform.WorldToLocalMatrix();
        const auto apply = [](const Engine::Math::Matrix4& m, const Vector3& p) {
            return Vector3(m[0]) * p.x + Vector3(m[1]) * p.y + Vector3(m[2]) * p.z + Vector3(m[3]);
        };
        for (size_t i = 0; i < source.size(); ++i)
            work[i] = apply(toLocal, apply(toWorld, source[i]));
        out.vertices = work;
        out.RecalculateBounds();
        benchmark::DoNotOptimize(out.vertices.data());
    });
    state.counters["vertices"] = static_cast<double>(source.size());
}

}  // namespace

BENCHMARK(BM_RopeStep50Sections)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeReferenceOneEulerForcePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftBodyStep2000Vertices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftBodyStep2000VerticesAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftBodyReferenceVertexRoundTrip)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
