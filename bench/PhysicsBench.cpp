// One physics step of a yard (300 leaves, 20 trigger areas, a walking player and workers, and
// the leaf job's two sphere queries), and one frame of a 200-particle jet striking a mesh.
// Each also counts heap allocations inside the timed loop: steady play should make none.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Log.h"

namespace {

using namespace Engine;
using Math::Vector3;

// Goes on the walkers and on the trigger areas, so both sides of an overlap have a handler, and
// that handler does no more than an increment.
struct Stay : Core::Component {
    int stays = 0;
    void OnTriggerInside(Physics::Collider&) override { ++stays; }
};

// A repeatable spread of positions without touching the game's random source.
float Spread(unsigned& state) {
    // Unsigned arithmetic wraps, so the sequence is the same on every run; the caller owns the
    // state and each call advances it.
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at least 0
    // and stays below 1 without rounding up to it.
    return static_cast<float>(state >> 8) / 16777216.0f;
}

Core::Object& Walker(Core::Scene& scene, const Vector3& position) {
    Core::Object& walker = scene.CreateObject("walker");
    walker.SetTag("Player");
    walker.GetTransform().SetPosition(position);
    auto& capsule = walker.AttachComponent<Physics::CapsuleCollider>();
    capsule.center = Vector3{0.0f, 1.0f, 0.0f};
    // Kinematic, because the step benchmark places the walkers itself with SetPosition.
    walker.AttachComponent<Physics::Rigidbody>().isKinematic = true;
    walker.AttachComponent<Stay>();
    return walker;
}

// Fills the scene both benchmarks share. The fixed seed and the order of the Spread calls decide
// the layout: each leaf draws size, x, z and then yaw, so an added or moved draw changes all that
// follow.
void BuildYard(Core::Scene& scene, std::vector<Core::Object*>& walkers) {
    Core::Layers::SetName(8, "Prop");
    unsigned state = 7;
    Core::Object& leaves = scene.CreateObject("leaves");
    for (int i = 0; i < 300; ++i) {
        Core::Object& leaf = scene.CreateObject("leaf", &leaves.GetTransform());
        leaf.SetLayer(8);
        // Between 0.015 and 0.05, which makes the x and z scale below 0.15 to 0.5.
        const float r = 0.015f + Spread(state) * 0.035f;
        leaf.GetTransform().SetPosition(
            Vector3{Spread(state) * 10.0f - 5.0f, 0.02f, Spread(state) * 10.0f - 5.0f});
        leaf.GetTransform().SetEulerAngles(Vector3{0.0f, Spread(state) * 360.0f, 0.0f});
        leaf.GetTransform().SetLocalScale(Vector3{r * 10.0f, 0.15f, r * 10.0f});
        leaf.AttachComponent<Physics::BoxCollider>().size = Vector3{1.0f, 0.1f, 1.0f};
    }
    for (int i = 0; i < 20; ++i) {
        Core::Object& area = scene.CreateObject("area");
        // Five columns by four rows, 6 apart: i = 7 gives column 2 and row 1, so x = 0 and z = -3.
        // The boxes are 3 wide, which leaves gaps of 3 between them.
        area.GetTransform().SetPosition(
            Vector3{(i % 5) * 6.0f - 12.0f, 0.5f, (i / 5) * 6.0f - 9.0f});
        auto& box = area.AttachComponent<Physics::BoxCollider>();
        box.size = Vector3{3.0f, 1.0f, 3.0f};
        box.isTrigger = true;
        area.AttachComponent<Stay>();
    }
    for (int i = 0; i < 4; ++i)
        walkers.push_back(&Walker(scene, Vector3{i * 3.0f - 6.0f, 0.0f, -6.0f}));
}

// Calls PhysicsStep directly instead of running whole frames, so the timed part is moving the
// walkers, the world's step and the two sphere queries.
void PhysicsStepWithLeafQueries(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Core::Runtime runtime;
    auto& world = runtime.AddService(std::make_unique<Physics::PhysicsWorld>());
    std::vector<Core::Object*> walkers;
    BuildYard(runtime.ActiveScene(), walkers);
    std::vector<Physics::Collider*> found;
    // More room than the 300 leaves, the only objects put on the layer.
    found.reserve(512);
    // Has to come after BuildYard, which gives layer 8 the name looked up here.
    const std::uint32_t prop = Core::Layers::GetMask({"Prop"});
    float t = 0.0f;
    long hits = 0;
    auto step = [&] {
        t += 0.02f;
        for (size_t i = 0; i < walkers.size(); ++i) {
            // Walkers circle at radius 8, 1.5 radians apart. A step adds 0.01 radians, so each
            // moves about 0.08 units.
            const float a = t * 0.5f + static_cast<float>(i) * 1.5f;
            walkers[i]->GetTransform().SetPosition(
                Vector3{std::cos(a) * 8.0f, 0.0f, std::sin(a) * 8.0f});
        }
        world.PhysicsStep(0.02f);
        const Vector3 blower = Vector3{std::cos(t) * 4.0f, 0.5f, std::sin(t) * 4.0f};
        hits += Physics::Physics::SphereOverlap(blower, 1.5f, prop, found);
        hits +=
            Physics::Physics::SphereOverlap(blower + Vector3{1.0f, 0.0f, 0.0f}, 2.5f, prop, found);
    };
    for (int i = 0; i < 100; ++i)
        step();  // warm the pair caches and buffers
    // Read after the warm-up, so allocations from building the yard and growing buffers stay out
    // of the count.
    const long before = Bench::allocations.load();
    for (auto _ : state)
        step();
    // Divided by the iteration count; a non-zero result is reported but does not fail the run.
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(Bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["leaves found/step"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
    // The count after the last step, not an average.
    state.counters["trigger pairs"] = static_cast<double>(world.PairCount());
}
BENCHMARK(PhysicsStepWithLeafQueries)->Unit(benchmark::kMicrosecond);

// Builds a 4 by 4 square centred on the origin in the z = 0 plane. Needs at least one cell, since
// positions and uvs divide by the count; 10 cells give 121 vertices and 200 triangles.
std::shared_ptr<Rendering::Mesh> Panel(int cells) {
    auto mesh = std::make_shared<Rendering::Mesh>();
    for (int y = 0; y <= cells; ++y) {
        for (int x = 0; x <= cells; ++x) {
            mesh->vertices.push_back(
                {x / float(cells) * 4.0f - 2.0f, y / float(cells) * 4.0f - 2.0f, 0.0f});
            mesh->uv.push_back({x / float(cells), y / float(cells)});
        }
    }
    auto& triangles = mesh->subMeshes[0];
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            // Rows hold cells + 1 vertices. With 10 cells, x = 2 and y = 1 give a = 13, b = 14, c
            // = 24, d = 25. Both triangles wind the same way, their right-hand normal towards -z,
            // the side the gun stands on.
            const std::uint32_t a = y * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, d, b, a, c, d});
        }
    }
    return mesh;
}

void ParticleFrameWithCollisions(benchmark::State& state) {
    Platform::Log::SetConsole(false);
    Core::Runtime runtime;
    runtime.AddService(std::make_unique<Physics::PhysicsWorld>());
    auto& particles = runtime.AddService(std::make_unique<Particles::ParticleWorld>());
    Core::Scene& scene = runtime.ActiveScene();
    std::vector<Core::Object*> walkers;
    BuildYard(scene, walkers);
    Core::Object& car = scene.CreateObject("car");
    car.GetTransform().SetPosition(Vector3{0.0f, 1.0f, 6.0f});
    car.AttachComponent<Physics::MeshCollider>().sharedMesh = Panel(10);
    Core::Object& gun = scene.CreateObject("gun");
    gun.GetTransform().SetPosition(Vector3{0.0f, 1.0f, 0.0f});
    auto& jet = gun.AttachComponent<Particles::ParticleSystem>();
    jet.maxParticles = 220;
    // At speed 10 the panel 6 units away is 0.6 s off, so about 200 particles are in flight before
    // the first ones arrive, just under the cap of 220.
    jet.rateOverTime = 333.0f;
    jet.startSpeed = 10.0f;
    jet.startLifetime = 2.0f;
    jet.shapeAngle = 8.0f;
    jet.shapeRadius = 0.05f;
    jet.collisionEnabled = true;
    // Two seconds of frames, as long as startLifetime, so the jet is past its build-up before
    // counting starts.
    for (int i = 0; i < 120; ++i)
        runtime.Frame(1.0f / 60.0f);
    const long before = Bench::allocations.load();
    long alive = 0;
    for (auto _ : state) {
        // Only the particle world advances here; walkers, leaves and panel stay as the warm-up
        // frames left them.
        particles.Simulate(1.0f / 60.0f);
        alive += static_cast<long>(jet.ParticleCount());
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(Bench::allocations.load() - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["particles"] =
        benchmark::Counter(static_cast<double>(alive), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ParticleFrameWithCollisions)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
