/*
 * Checks that an exception thrown out of a component hook or a tween callback is written to the
 * log as an error and does not keep the other components or callbacks from their turn. A Thrower
 * counts its calls and throws from the one hook whose name it was given; ThrowLines then counts
 * the matching error lines held by a LogCapture. The lifecycle test builds a runtime of its own
 * for each hook, while the other tests use the fixture's runtime and add the services they need
 * before they create objects.
 */
#include "Engine/Core/Guarded.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleWorld.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Platform/Log.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"

namespace Engine::Core {
namespace {

using Math::Vector3;
using Platform::LogCapture;
using Platform::LogLevel;

// Throws, as a bad item kind does, from the one hook it is told to, and counts every hook.
struct Thrower : Component {
    // Left unset, it matches no hook name, so the Thrower only counts.
    std::string failing;
    int awakes = 0, enables = 0, starts = 0, fixed = 0, updates = 0, lates = 0, triggers = 0,
        hits = 0;
    void Fail(const char* hook) const {
        // This compares the text of the names, not pointers, so the spelling set by a test must
        // equal the one passed by the hook.
        if (failing == hook) throw std::out_of_range("itemType was 3");
    }
    void Count(int& calls, const char* hook) const {
        // The count goes up before the throw, so a call that fails is counted too. The tests rely
        // on this when they compare counts with log lines.
        ++calls;
        Fail(hook);
    }
    void OnCreate() override { Count(awakes, "OnCreate"); }
    void OnEnable() override { Count(enables, "OnEnable"); }
    void OnStart() override { Count(starts, "OnStart"); }
    void OnPhysicsStep() override { Count(fixed, "OnPhysicsStep"); }
    void OnFrame() override { Count(updates, "OnFrame"); }
    void OnAfterFrame() override { Count(lates, "OnAfterFrame"); }
    // From here on the hooks without a counter can only throw; their calls show up in the log
    // alone.
    void OnDisable() override { Fail("OnDisable"); }
    void OnAppPause(bool /*paused*/) override { Fail("OnAppPause"); }
    void OnAppQuit() override { Fail("OnAppQuit"); }
    void OnDestroy() override { Fail("OnDestroy"); }
    void OnTriggerInside(Physics::Collider& /*other*/) override {
        Count(triggers, "OnTriggerInside");
    }
    void OnParticleHit(Object& /*other*/) override { Count(hits, "OnParticleHit"); }
};

// The one error line of a throw from `hook` of a Thrower on `path`.
size_t ThrowLines(const LogCapture& log, const std::string& hook, const std::string& path) {
    size_t count = 0;
    for (const LogCapture::Line& line : log.Lines()) {
        const std::string& text = line.text;
        // The hook name must open the line and the path must stand in its quotes, so a longer path
        // that merely contains this one does not count.
        if (line.level == LogLevel::Error && text.find(hook + " of ") == 0 &&
            text.find("Thrower") != std::string::npos &&
            text.find("\"" + path + "\"") != std::string::npos &&
            text.find("std::out_of_range: itemType was 3") != std::string::npos)
            ++count;
    }
    return count;
}

class GuardedTest : public ::testing::Test {
protected:
    void Frames(const int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(1.0f / 60.0f);
    }

    Runtime runtime;
    // Bound from runtime, so it must be declared after it: members are initialised in the order of
    // their declaration.
    Scene& scene = runtime.ActiveScene();
};

TEST_F(GuardedTest, AThrowingLifecycleStepIsLoggedOnceAndTheNextComponentStillRuns) {
    // These names must match the strings Thrower hands to Count and Fail; a misspelt one would
    // throw nothing and fail the check for one log line.
    const char* const hooks[] = {"OnCreate",  "OnEnable",     "OnStart",   "OnPhysicsStep",
                                 "OnFrame",   "OnAfterFrame", "OnDisable", "OnAppPause",
                                 "OnAppQuit", "OnDestroy"};
    for (const char* hook : hooks) {
        SCOPED_TRACE(hook);
        LogCapture log;
        // A fresh runtime and log for each hook keep the calls and lines of one pass out of the
        // next.
        Runtime own;
        Scene& yard = own.ActiveScene();
        Object& root = yard.CreateObject("Yard");
        Object& machine = yard.CreateObject("Machine", &root.GetTransform());
        Thrower* failing = nullptr;
        Thrower* next = nullptr;
        {
            Scene::Batch batch(yard);  // both exist, the hook set, before either wakes
            failing = &machine.AttachComponent<Thrower>();
            failing->failing = hook;
            next = &yard.CreateObject("Next").AttachComponent<Thrower>();
        }
        own.Frame(0.02f);  // one physics step
        own.Pause(true);
        own.Quit();
        // The thrower itself carries on too: a failed step is one step, not the end of it.
        EXPECT_EQ(failing->starts, 1);
        EXPECT_EQ(failing->updates, 1);
        // Deactivating runs OnDisable, and the end of frame run by hand carries out the queued
        // destruction with OnDestroy. The failing component is gone after that, so its counts are
        // read above and only those of the other one below.
        machine.SetActive(false);
        yard.Destroy(machine);
        yard.RunEndOfFrame();
        EXPECT_EQ(ThrowLines(log, hook, "Yard/Machine"), 1u);
        EXPECT_EQ(next->awakes, 1);
        EXPECT_EQ(next->enables, 1);
        EXPECT_EQ(next->starts, 1);
        EXPECT_EQ(next->fixed, 1);
        EXPECT_EQ(next->updates, 1);
        EXPECT_EQ(next->lates, 1);
    }
}

TEST_F(GuardedTest, ThrowingTriggerAndParticleHooksLeaveTheOtherComponentsTheirCalls) {
    runtime.AddService(std::make_unique<Physics::PhysicsWorld>());
    runtime.AddService(std::make_unique<Particles::ParticleWorld>());
    Object& area = scene.CreateObject("Area");
    auto& box = area.AttachComponent<Physics::BoxCollider>();
    box.isTrigger = true;
    // The area and the player both keep the default position, so the sphere overlaps the box from
    // the start.
    box.size = Vector3{4.0f};
    auto& first = area.AttachComponent<Thrower>();
    first.failing = "OnTriggerInside";
    auto& second = area.AttachComponent<Thrower>();
    Object& player = scene.CreateObject("Player");
    player.AttachComponent<Physics::SphereCollider>().radius = 0.5f;
    // Gravity does not move a kinematic body, so the player stays inside the area for the whole
    // run.
    player.AttachComponent<Physics::Rigidbody>().isKinematic = true;

    Object& wall = scene.CreateObject("Wall");
    // The wall's near face lies at z = 3 - 0.1 = 2.9. At 10 units per second a particle needs
    // about 0.29 s to get there, which leaves some 0.7 s of the one-second run for hits.
    wall.GetTransform().SetPosition({0, 0, 3});
    wall.AttachComponent<Physics::BoxCollider>().size = {4, 4, 0.2f};
    auto& struck = wall.AttachComponent<Thrower>();
    struck.failing = "OnParticleHit";
    auto& beside = wall.AttachComponent<Thrower>();
    Object& jet = scene.CreateObject("Jet");
    auto& spray = jet.AttachComponent<Particles::ParticleSystem>();
    spray.rateOverTime = 60.0f;
    spray.startSpeed = 10.0f;
    // With no angle and no radius the particles leave in a single straight line towards the wall.
    spray.shapeAngle = 0.0f;
    spray.shapeRadius = 0.0f;
    spray.collisionEnabled = true;

    LogCapture log;
    Frames(60);
    EXPECT_GT(first.triggers, 10);
    // Equal counts show that the second component got its call in each step in which the first one
    // threw.
    EXPECT_EQ(second.triggers, first.triggers);
    // Repeated throws are not merged: each one has its own line.
    EXPECT_EQ(ThrowLines(log, "OnTriggerInside", "Area"), static_cast<size_t>(first.triggers));
    EXPECT_GT(struck.hits, 5);
    EXPECT_EQ(beside.hits, struck.hits);
    EXPECT_EQ(ThrowLines(log, "OnParticleHit", "Wall"), static_cast<size_t>(struck.hits));
}

TEST_F(GuardedTest, AThrowingTweenCallbackIsLoggedWithItsObjectAndTheNextCallbackRuns) {
    runtime.AddService(std::make_unique<Tween::TweenManager>());
    Object& yard = scene.CreateObject("Yard");
    Object& item = scene.CreateObject("Battery", &yard.GetTransform());
    int landed = 0;
    // Both callbacks stay registered on the one tween, the throwing one first. The move lasts 0.1
    // s, so it ends well within the ten frames of 1/60 s, about 0.17 s, that follow.
    Tween::Tweens::Move(item.GetTransform(), {1, 0, 0}, 0.1f)
        .WhenDone([] { throw std::out_of_range("itemType was 3"); })
        .WhenDone([&landed] { ++landed; });
    LogCapture log;
    Frames(10);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "A tween's completion callback on \"Yard/Battery\" threw "
                        "std::out_of_range: itemType was 3"),
              1u);
    // The throw comes after the move is complete, so the item still stands at its target.
    EXPECT_EQ(item.GetTransform().Position(), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace Engine::Core
