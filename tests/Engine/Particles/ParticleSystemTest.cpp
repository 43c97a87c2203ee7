/*
 * Runs particle systems inside a runtime with physics and checks how many particles live, where
 * they are and what they hit. Particles come either from Emit, which adds them at once, or from
 * the rate and bursts as frames pass; the tests then read the live ones through Particles.
 * Collision tests also place colliders, run a physics step so that these are known, and only then
 * start the particles. Expected counts and positions follow from 1/60 s frames, so rates,
 * lifetimes and frame counts have to be changed together.
 */
#include "Engine/Particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/PhysicsWorld.h"

namespace Engine::Particles {
namespace {

using Core::Object;
using Math::Vector3;

class ParticleSystemTest : public ::testing::Test {
protected:
    // The rate is zero so that a test gets only the particles it asks for. A new system plays
    // without a call to Play, which is why tests with timed emission either set their values
    // before the first frame or restart it.
    ParticleSystem& MakeSystem(const Vector3& position = Vector3{0.0f}) {
        Object& object = scene.CreateObject("jet");
        object.GetTransform().SetPosition(position);
        auto& system = object.AttachComponent<ParticleSystem>();
        system.rateOverTime = 0.0f;
        system.maxParticles = 500;
        return system;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(1.0f / 60.0f);
    }

    // Must precede the references below, which are bound from it in declaration order.
    Core::Runtime runtime;
    Physics::PhysicsWorld& physics = runtime.AddService(std::make_unique<Physics::PhysicsWorld>());
    ParticleWorld& particles = runtime.AddService(std::make_unique<ParticleWorld>());
    Core::Scene& scene = runtime.ActiveScene();
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndBurstsAndKeepsToItsBuffer) {
    ParticleSystem& system = MakeSystem();
    system.rateOverTime = 30.0f;
    // Seven particles at 0.45 s and seven more 0.2 s later, at 0.65 s. The count at 0.5 s
    // therefore includes one burst and the count at 0.75 s both.
    system.bursts = {{0.45f, 7, 2, 0.2f}};
    // Stopping and playing again starts the system over with the new settings, so the burst times
    // count from here.
    system.Stop(true);
    system.Play();
    Frames(30);  // 0.5 s: 15 from the rate, the first burst
    EXPECT_NEAR(static_cast<float>(system.ParticleCount()), 15.0f + 7.0f, 1.0f);
    Frames(15);  // 0.75 s: 22.5 from the rate, both bursts
    EXPECT_NEAR(static_cast<float>(system.ParticleCount()), 22.5f + 14.0f, 1.0f);
    const Particle* storage = system.Particles().data();
    system.rateOverTime = 5000.0f;
    // A second at this rate would emit 5000 particles; the count has to stay at the maximum of
    // 500. The unchanged data pointer shows that the storage did not grow to get there.
    Frames(60);
    EXPECT_EQ(system.ParticleCount(), 500u);
    EXPECT_EQ(system.Particles().data(), storage);  // never reallocated
}

TEST_F(ParticleSystemTest, StopEndsEmissionWhileLiveParticlesFinish) {
    ParticleSystem& system = MakeSystem();
    system.rateOverTime = 60.0f;
    system.startLifetime = 0.5f;
    // Half a second at 60 a second emits 30, and with a lifetime of 0.5 s the oldest are only now
    // about to die.
    Frames(30);
    EXPECT_TRUE(system.IsPlaying());
    const size_t live = system.ParticleCount();
    EXPECT_NEAR(static_cast<float>(live), 30.0f, 1.0f);  // half a second's worth live
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    // A quarter of a second is half a lifetime, so the older part has died and the younger part
    // still lives.
    Frames(15);
    EXPECT_GT(system.ParticleCount(), 0u);
    EXPECT_LT(system.ParticleCount(), live);
    // 31 frames since the stop, one more than the 0.5 s lifetime of the youngest particle.
    Frames(16);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_FALSE(system.IsAlive());
    // Emit works on a stopped system as well, and its particles alone make the system count as
    // alive.
    system.Emit(3);
    EXPECT_EQ(system.ParticleCount(), 3u);
    system.Clear();
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, OneShotPlaysUntilItsLastParticleDies) {
    ParticleSystem& system = MakeSystem();
    system.looping = false;
    system.duration = 0.5f;
    system.startLifetime = 1.0f;
    system.rateOverTime = 20.0f;
    system.Stop(true);
    system.Play();
    // One frame past the duration of 0.5 s: emission is over, yet the system still counts as
    // playing because its particles live on.
    Frames(31);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying());
    const size_t count = system.ParticleCount();
    // At 41 frames, about 0.68 s, even the oldest particle is younger than its 1 s lifetime. None
    // can have died, so an equal count means that none was added.
    Frames(10);
    EXPECT_EQ(system.ParticleCount(), count);  // no more emitted
    // The last particle is born by 0.5 s and dies by 1.5 s; 101 frames reach about 1.68 s.
    Frames(60);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleSystemTest, AOneShotThatDisablesItselfPlaysAgainWhenShownAgain) {
    ParticleSystem& system = MakeSystem();
    system.looping = false;
    system.duration = 0.1f;
    system.startLifetime = 0.2f;
    system.bursts = {{0.0f, 5, 1, 0.01f}};
    // The action waits for the last particle, not for the end of emission: the duration ends at
    // 0.1 s, but the burst lives for 0.2 s.
    system.stopAction = ParticleStopAction::Disable;
    system.Stop(true);
    system.Play();
    Frames(12);
    EXPECT_TRUE(system.GetObject().ActiveSelf());  // its particles still live
    Frames(12);
    EXPECT_FALSE(system.GetObject().ActiveSelf());
    // Set before the object is shown, since showing it is what starts the system again. Five
    // particles after one frame mean that the burst at time zero was replayed.
    system.playOnCreate = true;
    system.GetObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 5u);
    // A system left to its default keeps its object when it ends.
    system.stopAction = ParticleStopAction::None;
    Frames(30);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.GetObject().ActiveSelf());
}

// Confetti: every colour of the palette turns up, and no other; without one, startColor holds.
TEST_F(ParticleSystemTest, APaletteGivesEachParticleOneOfItsColours) {
    ParticleSystem& system = MakeSystem();
    system.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
    system.startColors = {
        {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    system.Emit(300);
    std::vector<int> seen(system.startColors.size(), 0);
    for (const Particle& p : system.Particles()) {
        // Compares for exact equality, so a blend of two palette colours would fail as well.
        const auto match = std::find(system.startColors.begin(), system.startColors.end(), p.color);
        ASSERT_NE(match, system.startColors.end());
        ++seen[static_cast<size_t>(match - system.startColors.begin())];
    }
    for (const int count : seen)
        EXPECT_GT(count, 60);  // a fair share of 100 each
    // Removes the palette's particles first, as the loop below expects startColor on every live
    // one.
    system.Clear();
    system.startColors.clear();
    system.Emit(5);
    for (const Particle& p : system.Particles())
        EXPECT_EQ(p.color, system.startColor);
}

TEST_F(ParticleSystemTest, ConeAndSphereShapesAimTheirParticles) {
    ParticleSystem& cone = MakeSystem(Vector3{0.0f, 5.0f, 0.0f});
    cone.shapeAngle = 20.0f;
    cone.shapeRadius = 0.5f;
    cone.startSpeed = 4.0f;
    cone.GetTransform().SetEulerAngles(Vector3{0.0f, 90.0f, 0.0f});  // aims along +x
    cone.Emit(200);
    for (const Particle& p : cone.Particles()) {
        // The simulated velocity is in the system's own frame and has to be rotated into the world
        // before it is compared with +x. The position is already in world space, hence the plain
        // offset from the jet below.
        const Vector3 along = glm::normalize(cone.GetTransform().Rotation() * p.simulatedVelocity);
        // An angle of at most 20 degrees from the axis means a cosine of at least about 0.94.
        EXPECT_GE(along.x, std::cos(glm::radians(20.0f)) - 1e-4f);
        EXPECT_LE(glm::length(p.position - Vector3{0.0f, 5.0f, 0.0f}), 0.5f + 1e-4f);
        EXPECT_NEAR(glm::length(p.simulatedVelocity), 4.0f, 1e-4f);
    }
    ParticleSystem& sphere = MakeSystem();
    sphere.shape = ParticleShape::Sphere;
    sphere.shapeRadius = 2.0f;
    sphere.Emit(200);
    for (const Particle& p : sphere.Particles()) {
        EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
        // This system sits unrotated at the origin, so position and velocity can be compared
        // directly: a dot product that is not negative means moving away from the centre.
        EXPECT_GT(glm::dot(p.position, p.simulatedVelocity), -1e-4f);  // outwards
    }
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpace) {
    ParticleSystem& local = MakeSystem();
    local.startSpeed = 0.0f;
    local.shapeRadius = 0.0f;
    local.gravityModifier = 1.0f;
    local.Emit(1);
    ParticleSystem& world = MakeSystem();
    world.simulationSpace = ParticleSimulationSpace::World;
    world.startSpeed = 1.0f;
    world.shapeRadius = 0.0f;
    // With no spread and no radius the particle flies straight along +z, reaching z = 1 after a
    // second at speed 1.
    world.shapeAngle = 0.0f;
    world.Emit(1);
    Frames(60);
    EXPECT_NEAR(local.Particles()[0].velocity.y, -9.81f, 1e-3f);
    // The exact fall is 4.905 units. Adding up 60 steps of 1/60 s differs from it by about 0.5 *
    // 9.81 / 60 = 0.08, within the tolerance of 0.1.
    EXPECT_NEAR(local.Particles()[0].position.y, -0.5f * 9.81f, 0.1f);  // within a step's error
    EXPECT_NEAR(world.Particles()[0].position.z, 1.0f, 1e-3f);
    // Moving the systems: local particles come along, world ones stay.
    local.GetTransform().SetPosition(Vector3{3.0f, 0.0f, 0.0f});
    world.GetTransform().SetPosition(Vector3{3.0f, 0.0f, 0.0f});
    // The particles are looked at after another frame, by which the local one has followed its
    // system to x = 3.
    Frames(1);
    EXPECT_NEAR(local.Particles()[0].position.x, 3.0f, 1e-4f);
    EXPECT_NEAR(world.Particles()[0].position.x, 0.0f, 1e-4f);
}

// A textured 4 x 4 quad facing -z, five units ahead of the jet.
std::shared_ptr<Rendering::Mesh> Quad() {
    auto mesh = std::make_shared<Rendering::Mesh>();
    mesh->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The winding sets the normal: for 0, 2, 1 the edges (4, 4, 0) and (4, 0, 0) have a cross
    // product along -z, towards the jet.
    mesh->subMeshes = {{0, 2, 1, 0, 3, 2}};
    return mesh;
}

// Reads the hits the way a cleaning surface does.
struct HitReader : Core::Component {
    int calls = 0;
    std::vector<ParticleHitPoint> events;
    std::vector<ParticleHitPoint> all;
    // Called on the struck object, with the particle system's object as the argument. The lookup
    // is not checked, so the other object must carry a ParticleSystem. The points are gathered in
    // `all` because the test inspects them after many frames.
    void OnParticleHit(Object& other) override {
        ++calls;
        other.FindComponent<ParticleSystem>()->GetCollisionEvents(GetObject(), events);
        all.insert(all.end(), events.begin(), events.end());
    }
};

TEST_F(ParticleSystemTest, JetOnAMeshColliderDeliversHitPointsOnItsSurface) {
    Object& car = scene.CreateObject("car");
    car.GetTransform().SetPosition(Vector3{0.0f, 0.0f, 5.0f});
    car.AttachComponent<Physics::MeshCollider>().sharedMesh = Quad();
    auto& reader = car.AttachComponent<HitReader>();
    Object& bystander = scene.CreateObject("bystander");
    auto& ignored = bystander.AttachComponent<HitReader>();
    runtime.Frame(0.02f);  // a physics step takes the mesh up

    ParticleSystem& jet = MakeSystem();
    jet.rateOverTime = 120.0f;
    jet.startSpeed = 12.0f;
    // Over 5 units a 10 degree cone spreads to about 0.9, well inside the quad's half-width of 2.
    // The speed along z stays above 12 * cos(10) = 11.8, hence the check for more than 10.
    jet.shapeAngle = 10.0f;
    jet.shapeRadius = 0.0f;
    jet.collisionEnabled = true;
    int framesWithHits = 0;
    for (int i = 0; i < 60; ++i) {
        const int before = reader.calls;
        Frames(1);
        EXPECT_LE(reader.calls - before, 1);  // once per frame at most
        framesWithHits += reader.calls - before;
    }
    // 5 units at speed 12 take 0.42 s. That leaves about 35 frames with hits, and at two particles
    // a frame about 70 points, which the limits here and below allow for.
    EXPECT_GT(framesWithHits, 30);  // the first reach the car after 25 frames
    EXPECT_GT(reader.all.size(), 60u);
    for (const ParticleHitPoint& hit : reader.all) {
        EXPECT_NEAR(hit.intersection.z, 5.0f, 1e-3f);
        EXPECT_LE(std::abs(hit.intersection.x), 2.0f);
        EXPECT_LE(std::abs(hit.intersection.y), 2.0f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
        EXPECT_GT(hit.velocity.z, 10.0f);
        EXPECT_EQ(hit.collider, car.FindComponent<Physics::MeshCollider>());
    }
    for (const Particle& p : jet.Particles())
        EXPECT_LT(p.position.z, 5.0f);  // struck particles die on the surface
    // The bystander has the same reader but no collider, so a call would mean that hits go to
    // objects that were not struck.
    EXPECT_EQ(ignored.calls, 0);
    // Off the mask, the jet passes through.
    jet.collisionLayerMask = 0;
    // Particles already in flight count too: the mask has to apply to them and not only to new
    // ones.
    const int calls = reader.calls;
    Frames(60);
    EXPECT_EQ(reader.calls, calls);
}

TEST_F(ParticleSystemTest, BouncingParticlesKeepLiving) {
    Object& floor = scene.CreateObject("floor");
    floor.AttachComponent<Physics::BoxCollider>().size = Vector3{10.0f, 1.0f, 10.0f};
    floor.GetTransform().SetPosition(Vector3{0.0f, -0.5f, 0.0f});
    // Lets a physics step take up the floor before the drop falls.
    runtime.Frame(0.02f);
    ParticleSystem& drops = MakeSystem(Vector3{0.0f, 1.0f, 0.0f});
    drops.GetTransform().SetEulerAngles(Vector3{90.0f, 0.0f, 0.0f});  // aims down
    drops.shapeRadius = 0.0f;
    drops.shapeAngle = 0.0f;
    drops.startSpeed = 6.0f;
    drops.collisionEnabled = true;
    drops.collisionBounce = 0.5f;
    // A bounce then costs no lifetime, so the particle is still there to be measured.
    drops.collisionLifetimeLoss = 0.0f;
    drops.Emit(1);
    // The drop falls 1 unit at speed 6 in 10 frames, then has two frames to rise. Half of 6 is
    // kept, so it moves up at 3 and is just above the floor.
    Frames(12);
    ASSERT_EQ(drops.ParticleCount(), 1u);
    EXPECT_GT(drops.Particles()[0].velocity.y, 2.9f);
    EXPECT_GE(drops.Particles()[0].position.y, 0.0f);
}

}  // namespace
}  // namespace Engine::Particles
