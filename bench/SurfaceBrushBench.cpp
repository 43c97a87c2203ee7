// The dirt surface's brush on a car's 256 x 256 picture: a radius-48 hit on pixels never washed
// (the cost while a car is being washed), the same hit on a spot already washed (the cost of
// the jet lingering), and beside them the reference, a plain copy of the same 7,213 pixels from
// the clean picture with no flags. Then a whole frame of a jet washing a car, hits, line tests
// and upload included. "allocs" counts heap allocations inside the timed part and must stay 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "Brightyard/Gameplay/CleaningObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"

namespace {

using Brightyard::Gameplay::CleaningObject;
using Engine::Math::Rgba8;
using Engine::Math::Vector2;
using Engine::Math::Vector3;
using Engine::Rendering::Texture;

constexpr int kSize = 256;
constexpr int kRadius = CleaningObject::kHitRadius;
// Four disjoint discs that lie wholly inside the picture: each is a fresh hit once.
constexpr Vector2 kFreshSpots[] = {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}};
constexpr int kCars = 2;

std::shared_ptr<Texture> Picture(const std::uint8_t shade) {
    auto texture = std::make_shared<Texture>(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x)
            texture->SetPixel32(
                x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), shade});
    }
    return texture;
}

struct Garage {
    Garage() {
        Engine::Platform::Log::SetConsole(false);
        runtime.AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
        runtime.AddService(std::make_unique<Engine::Particles::ParticleWorld>());
    }
    CleaningObject& Car(const Vector3& at = Vector3{0.0f}) {
        Engine::Core::Object& body = scene.CreateObject("Body");
        body.GetTransform().SetPosition(at);
        body.GetTransform().SetLocalScale(Vector3{2.0f});
        Engine::Core::Scene::Batch batch(scene);
        auto& renderer = body.AttachComponent<Engine::Rendering::MeshRenderer>();
        body.AttachComponent<Engine::Physics::MeshCollider>().sharedMesh =
            std::const_pointer_cast<Engine::Rendering::Mesh>(
                Engine::Rendering::Primitives::Shared("Box"));
        auto& car = body.AttachComponent<CleaningObject>();
        car.carRenderer = &renderer;
        car.dirtyTexture = dirty;
        car.cleanTexture = clean;
        return car;
    }
    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    std::shared_ptr<const Texture> dirty = Picture(10);
    std::shared_ptr<const Texture> clean = Picture(200);
};

void Report(benchmark::State& state, const long allocations, const long long hits) {
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["pixels/hit"] = 7213;
    if (allocations > 0) state.SkipWithError("heap allocation in a hit");
    benchmark::DoNotOptimize(hits);
}

// Every timed hit lands on pixels never washed. Spent cars are replaced between hits, off the
// clock (manual timing of the hit alone); two cars' pictures and records stay within the
// processor's last-level cache, as the washed car's do in play.
void BM_CleanHitFresh(benchmark::State& state) {
    Garage garage;
    std::vector<CleaningObject*> cars;
    size_t next = 0;
    long allocations = 0;
    long long changed = 0;
    for (auto _ : state) {
        if (next == cars.size() * std::size(kFreshSpots)) {
            for (CleaningObject* car : cars)
                garage.scene.Destroy(car->GetObject());
            garage.runtime.Frame(1.0f / 60.0f);
            cars.clear();
            for (int i = 0; i < kCars; ++i)
                cars.push_back(&garage.Car());
            next = 0;
        }
        CleaningObject& car = *cars[next / std::size(kFreshSpots)];
        const Vector2 spot = kFreshSpots[next % std::size(kFreshSpots)];
        const long before = Bench::allocations.load();
        const auto start = std::chrono::steady_clock::now();
        const bool washed = car.Clean(spot, kRadius, false);
        const auto end = std::chrono::steady_clock::now();
        allocations += Bench::allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        changed += washed ? 1 : 0;
        ++next;
    }
    if (changed != static_cast<long long>(state.iterations()))
        state.SkipWithError("a hit was not fresh");
    Report(state, allocations, changed);
}

// The jet lingering on a washed spot: every pixel of the disc is flagged already.
void BM_CleanHitRepeat(benchmark::State& state) {
    Garage garage;
    CleaningObject& car = garage.Car();
    car.Clean(Vector2{0.5f, 0.5f}, kRadius, false);
    const long before = Bench::allocations.load();
    long long changed = 0;
    for (auto _ : state)
        changed += car.Clean(Vector2{0.5f, 0.5f}, kRadius, false) ? 1 : 0;
    if (changed != 0) state.SkipWithError("a repeated hit changed pixels");
    Report(state, Bench::allocations.load() - before, changed);
}

// Reference: the same disc of pixels copied from the clean picture, row spans by std::copy,
// no flags and no tests. What any brush must at least spend.
void BM_PlainDiscCopy(benchmark::State& state) {
    const auto clean = Picture(200);
    auto working = Picture(10);
    const std::vector<Rgba8>& from = clean->GetPixels32();
    std::vector<Rgba8>& to = working->Pixels();
    const long before = Bench::allocations.load();
    for (auto _ : state) {
        for (int dy = -kRadius; dy <= kRadius; ++dy) {
            const int half =
                static_cast<int>(std::sqrt(static_cast<double>(kRadius * kRadius - dy * dy)));
            const size_t first = static_cast<size_t>((128 + dy) * kSize + 128 - half);
            std::copy(from.begin() + static_cast<long>(first),
                      from.begin() + static_cast<long>(first) + 2 * half + 1,
                      to.begin() + static_cast<long>(first));
        }
        benchmark::ClobberMemory();
    }
    Report(state, Bench::allocations.load() - before, 0);
}

// A whole frame of a 60-a-second water jet on a car: particles, line tests, brush and the
// frame's upload. Frames once the jet streams steadily.
void BM_JetWashingFrame(benchmark::State& state) {
    Garage garage;
    CleaningObject& car = garage.Car();
    garage.runtime.Frame(1.0f / 60.0f);
    Engine::Core::Object& gun = garage.scene.CreateObject("Gun");
    gun.GetTransform().SetPosition(Vector3{0.0f, 0.0f, -4.0f});
    auto& jet = gun.AttachComponent<Engine::Particles::ParticleSystem>();
    jet.rateOverTime = 60.0f;
    jet.startSpeed = 10.0f;
    jet.shapeAngle = 12.0f;
    jet.shapeRadius = 0.05f;
    jet.maxParticles = 200;
    jet.collisionEnabled = true;
    for (int i = 0; i < 120; ++i)
        garage.runtime.Frame(1.0f / 60.0f);
    Bench::MeasureSteadyFrames(state, [&] { garage.runtime.Frame(1.0f / 60.0f); });
    state.counters["uploads"] = car.CurrentTexture()->ApplyCount();
}

}  // namespace

BENCHMARK(BM_CleanHitFresh)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CleanHitRepeat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainDiscCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JetWashingFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
