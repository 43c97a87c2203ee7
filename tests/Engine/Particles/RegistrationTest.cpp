// Particle systems placed from scene text: every declared field, bursts and enums by name
// included, reaches the live system, and a loaded jet strikes a loaded wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"

#include "../Data/SceneTextFixture.h"

namespace Engine::Particles {
namespace {

using Core::Object;
using Math::Vector3;

// A straight jet along +z at a wall 1.5 away, and a puff: one burst, larger than its buffer,
// thrown every way.
constexpr const char* kYard = R"({"objects": [
  {"name": "Jet", "components": [
    {"type": "Engine::Particles::ParticleSystem",
     "fields": {"duration": 2, "looping": false, "playOnCreate": true, "startLifetime": 3,
                "startSpeed": 10, "startSize": 0.1, "rateOverTime": 30, "shape": "Cone",
                "shapeAngle": 0, "shapeRadius": 0, "simulationSpace": "World",
                "collisionEnabled": true, "collisionLayerMask": 1, "collisionBounce": 0.25,
                "collisionLifetimeLoss": 1, "randomSeed": 7}}]},
  {"name": "Wall", "transform": {"position": [0, 0, 1.5]}, "components": [
    {"type": "Engine::Physics::BoxCollider", "fields": {"size": [4, 4, 0.2]}}]},
  {"name": "Puff", "transform": {"position": [20, 0, 0]}, "components": [
    {"type": "Engine::Particles::ParticleSystem",
     "fields": {"looping": false, "duration": 1, "rateOverTime": 0, "maxParticles": 20,
                "bursts": [{"time": 0, "count": 30, "cycles": 1, "repeatInterval": 0.5}],
                "shape": "Sphere", "shapeRadius": 0.5, "startSpeed": 3, "startSize": 0.2,
                "startLifetime": 0.5, "startColor": "#FF000080", "gravityModifier": 0.5}}]}
]})";

// Sits on the object being struck. Each hit raises calls, then the log asks the particle system on
// the other object for its hits on this one. Keeping calls apart from events lets a test tell a
// message that never came from one that came without details.
struct HitLog : Core::Component {
    int calls = 0;
    std::vector<ParticleHitPoint> events;
    void OnParticleHit(Object& other) override {
        ++calls;
        // other is the object that threw the particles, and it must carry a ParticleSystem because
        // the lookup's result is used at once.
        other.FindComponent<ParticleSystem>()->GetCollisionEvents(GetObject(), events);
    }
};

// gtest builds a new fixture for each test, so every test loads the yard afresh. The two services
// are registered by the member initialisers, which run before SetUp, so both are in place when the
// scene opens.
class ParticlesRegistrationTest : public Data::SceneTextFixture {
protected:
    // The text has to be stored under the same name the scene is opened by. If the ASSERT fails,
    // gtest skips the test body, so no test goes looking for objects in a scene that did not load.
    void SetUp() override {
        texts["Yard"] = kYard;
        ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    }
    ParticleSystem& SystemOf(const std::string& name) {
        return *Find(name).FindComponent<ParticleSystem>();
    }

    Physics::PhysicsWorld& physics = runtime.AddService(std::make_unique<Physics::PhysicsWorld>());
    ParticleWorld& particles = runtime.AddService(std::make_unique<ParticleWorld>());
};

// The floats are compared exactly: 0.1 has no exact binary form, so the loader must arrive at the
// same nearest float as the literal 0.1f.
TEST_F(ParticlesRegistrationTest, SystemsCarryTheirFields) {
    const ParticleSystem& jet = SystemOf("Jet");
    EXPECT_EQ(jet.duration, 2.0f);
    EXPECT_FALSE(jet.looping);
    EXPECT_TRUE(jet.playOnCreate);
    EXPECT_EQ(jet.startLifetime, 3.0f);
    EXPECT_EQ(jet.startSpeed, 10.0f);
    EXPECT_EQ(jet.startSize, 0.1f);
    EXPECT_EQ(jet.rateOverTime, 30.0f);
    EXPECT_EQ(jet.shape, ParticleShape::Cone);
    EXPECT_EQ(jet.shapeAngle, 0.0f);
    EXPECT_EQ(jet.shapeRadius, 0.0f);
    EXPECT_EQ(jet.simulationSpace, ParticleSimulationSpace::World);
    EXPECT_TRUE(jet.collisionEnabled);
    EXPECT_EQ(jet.collisionLayerMask, 1u);
    EXPECT_EQ(jet.collisionBounce, 0.25f);
    EXPECT_EQ(jet.collisionLifetimeLoss, 1.0f);
    EXPECT_EQ(jet.randomSeed, 7u);

    const ParticleSystem& puff = SystemOf("Puff");
    EXPECT_EQ(puff.shape, ParticleShape::Sphere);
    EXPECT_EQ(puff.maxParticles, 20);
    // An ASSERT, because the lines below index the first burst.
    ASSERT_EQ(puff.bursts.size(), 1u);
    EXPECT_EQ(puff.bursts[0].time, 0.0f);
    EXPECT_EQ(puff.bursts[0].count, 30);
    EXPECT_EQ(puff.bursts[0].cycles, 1);
    EXPECT_EQ(puff.bursts[0].repeatInterval, 0.5f);
    // The colour text is read as red, green, blue and alpha bytes, each over 255: FF gives 1 and
    // 80 gives 128 / 255, about 0.502.
    EXPECT_EQ(puff.startColor, Math::Vector4(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
    EXPECT_EQ(puff.gravityModifier, 0.5f);
    EXPECT_EQ(puff.startLifetime, 0.5f);
}

// The frame counts add up across the test. With frames of 1/60 s, 41 frames come to 0.68 s, when
// the particles are dead but the cycle still runs, and 71 come to 1.18 s, when the cycle is over
// too. A different frame length would need different counts.
TEST_F(ParticlesRegistrationTest, LoadedPuffFillsItsBufferEveryWayThenEnds) {
    ParticleSystem& puff = SystemOf("Puff");
    Frames(1);
    EXPECT_TRUE(puff.IsPlaying());
    ASSERT_EQ(puff.ParticleCount(), 20u);  // the burst of 30 kept to the buffer
    bool backwards = false;
    for (const Particle& particle : puff.Particles()) {
        EXPECT_EQ(particle.size, 0.2f);
        EXPECT_EQ(particle.color, puff.startColor);
        // The slack covers the pull of gravity since the throw: at half of 9.81 over a 1/60 s
        // frame, the speed changes by at most about 0.08.
        EXPECT_NEAR(glm::length(particle.velocity), 3.0f, 0.2f);
        // One particle heading towards -z is enough. With directions spread evenly over the
        // sphere, twenty that all miss that half would be about a one in a million chance.
        backwards = backwards || particle.velocity.z < 0.0f;  // a cone would never throw back
    }
    EXPECT_TRUE(backwards);
    Frames(40);  // past the half-second lifetime, inside the one-second cycle
    EXPECT_EQ(puff.ParticleCount(), 0u);
    EXPECT_TRUE(puff.IsPlaying());
    Frames(30);  // the one-shot's cycle is over
    EXPECT_FALSE(puff.IsPlaying());
}

// The wall is 0.2 thick and centred at 1.5, so its near face is at 1.4 and a particle at speed 10
// gets there in 0.14 s. At 30 particles a second about 4.2 are in flight at once, hence the bound
// of 5 at the end; if they outlived the hit, half a second would leave about 15.
TEST_F(ParticlesRegistrationTest, LoadedJetStrikesTheLoadedWall) {
    auto& wall = Find("Wall").AttachComponent<HitLog>();
    ParticleSystem& jet = SystemOf("Jet");
    Frames(30);
    EXPECT_GT(wall.calls, 0);
    ASSERT_FALSE(wall.events.empty());
    // The point must lie on the face itself. A particle covers about 0.17 in a 1/60 s frame, so
    // reporting its position at the end of the frame would miss this tolerance.
    EXPECT_NEAR(wall.events.front().intersection.z, 1.4f, 1e-3f);
    EXPECT_EQ(wall.events.front().collider, Find("Wall").FindComponent<Physics::BoxCollider>());
    // Each particle dies at the wall (0.14 s away) long before its three-second lifetime.
    EXPECT_LE(jet.ParticleCount(), 5u);
}

// Each scene holds a single mistake, and the message must name the object, the path to the field
// and the reason.
TEST_F(ParticlesRegistrationTest, BadFieldsFailNamingTheObjectAndField) {
    struct Case {
        const char* scene;
        std::vector<const char*> expected;
    };
    // Where a list is at fault, its first burst is valid and the second is not, so the message has
    // to give the index 1 and not just the list's name. The maxParticles value still fits a 32-bit
    // int, so it has to be refused by the field's own range.
    const std::vector<Case> cases = {
        {R"({"objects": [{"name": "Jet", "components": [
              {"type": "Engine::Particles::ParticleSystem", "fields": {"shape": "Cube"}}]}]})",
         {"object \"Jet\"", "field \"shape\"", "a value of ParticleShape"}},
        {R"({"objects": [{"name": "Jet", "components": [
              {"type": "Engine::Particles::ParticleSystem",
               "fields": {"bursts": [{"count": 3}, {"cout": 3}]}}]}]})",
         {"object \"Jet\"", "field \"bursts[1].cout\"", "unknown field"}},
        {R"({"objects": [{"name": "Jet", "components": [
              {"type": "Engine::Particles::ParticleSystem", "fields": {"maxParticle": 3}}]}]})",
         {"object \"Jet\"", "field \"maxParticle\"", "unknown field"}},
        {R"({"objects": [{"name": "Jet", "components": [
              {"type": "Engine::Particles::ParticleSystem", "fields": {"maxParticles": 2147483647}}]}]})",
         {"object \"Jet\"", "field \"maxParticles\"", "out of range"}},
        {R"({"objects": [{"name": "Jet", "components": [
              {"type": "Engine::Particles::ParticleSystem",
               "fields": {"bursts": [{"count": 3}, {"cycles": -1}]}}]}]})",
         {"object \"Jet\"", "field \"bursts[1].cycles\"", "out of range"}},
    };
    for (const Case& c : cases)
        Data::ExpectLoadFails(c.scene, c.expected);
}

}  // namespace
}  // namespace Engine::Particles
