/*
 * Checks how forces, explosions and the kinematic flag act on a Rigidbody. Bodies are small
 * spheres without gravity, so a velocity read after a push comes from that push alone. A push
 * changes the velocity at once, before a frame runs; the frame then turns the velocity into
 * movement.
 */
#include "Engine/Physics/Rigidbody.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"

namespace Engine::Physics {
namespace {

using Math::Vector3;

class RigidbodyTest : public ::testing::Test {
protected:
    // Gravity is off, so tests can compare velocities without subtracting a fall.
    Rigidbody& Body(const Vector3& position, float mass) {
        Core::Object& object = runtime.ActiveScene().CreateObject("piece");
        object.GetTransform().SetPosition(position);
        object.AttachComponent<SphereCollider>().radius = 0.1f;
        auto& body = object.AttachComponent<Rigidbody>();
        body.mass = mass;
        body.useGravity = false;
        return body;
    }
    Core::Runtime runtime;
    PhysicsWorld& world = runtime.AddService(std::make_unique<PhysicsWorld>());
};

TEST_F(RigidbodyTest, ExplosionGivesLightAndHeavyBodiesTheSameVelocity) {
    Rigidbody& light = Body(Vector3{1.0f, 0.0f, 0.0f}, 1.0f);
    Rigidbody& heavy = Body(Vector3{0.0f, 0.0f, 1.0f}, 50.0f);
    const float step = Core::Time::FixedDeltaTime();
    light.AddExplosionForce(100.0f, Vector3{0.0f}, 4.0f);
    heavy.AddExplosionForce(100.0f, Vector3{0.0f}, 4.0f);
    // The push fades linearly to zero at the radius: at distance 1 of 4 it is 75, and over one
    // step of 0.02 s that gives 1.5. Mass does not enter.
    const float expected = 100.0f * (1.0f - 1.0f / 4.0f) * step;
    EXPECT_NEAR(light.Velocity().x, expected, 1e-5f);
    EXPECT_NEAR(heavy.Velocity().z, expected, 1e-5f);
    EXPECT_NEAR(glm::length(light.Velocity()), glm::length(heavy.Velocity()), 1e-5f);
    runtime.Frame(0.02f);
    EXPECT_NEAR(light.GetTransform().Position().x, 1.0f + expected * step, 1e-4f);
}

TEST_F(RigidbodyTest, ExplosionReachLiftAndForceModes) {
    Rigidbody& outside = Body(Vector3{5.0f, 0.0f, 0.0f}, 1.0f);
    outside.AddExplosionForce(100.0f, Vector3{0.0f}, 4.0f);
    EXPECT_EQ(outside.Velocity(), Vector3{0.0f});
    // Lifted by 1 at distance 1: the push leans 45 degrees upwards.
    Rigidbody& lifted = Body(Vector3{1.0f, 0.0f, 0.0f}, 2.0f);
    // Radius 0 means no fading and no limit on reach, so the full 10 arrives at distance 1.
    lifted.AddExplosionForce(10.0f, Vector3{0.0f}, 0.0f, 1.0f);
    EXPECT_NEAR(lifted.Velocity().x, lifted.Velocity().y, 1e-5f);
    EXPECT_NEAR(glm::length(lifted.Velocity()), 10.0f * 0.02f, 1e-5f);
    // As a force it depends on the mass.
    Rigidbody& pushed = Body(Vector3{0.0f}, 2.0f);
    pushed.AddForce(Vector3{4.0f, 0.0f, 0.0f}, ForceMode::Force);
    EXPECT_NEAR(pushed.Velocity().x, 4.0f / 2.0f * 0.02f, 1e-6f);
    pushed.AddForce(Vector3{4.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    // An impulse is divided by the mass but not scaled by the step: 4 / 2 = 2, on top of the 0.04
    // from before.
    EXPECT_NEAR(pushed.Velocity().x, 0.04f + 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicBodiesAreMovedOnlyByTheirTransform) {
    Rigidbody& body = Body(Vector3{0.0f}, 1.0f);
    body.isKinematic = true;
    body.useGravity = true;
    // With both gravity and a velocity set, a body that was simulated would visibly leave the
    // origin.
    body.SetVelocity(Vector3{3.0f, 0.0f, 0.0f});
    for (int i = 0; i < 10; ++i)
        runtime.Frame(0.02f);
    EXPECT_EQ(body.GetTransform().Position(), Vector3{0.0f});
    body.GetTransform().SetPosition(Vector3{2.0f, 0.0f, 0.0f});
    runtime.Frame(0.02f);
    EXPECT_EQ(body.GetTransform().Position(), (Vector3{2.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace Engine::Physics
