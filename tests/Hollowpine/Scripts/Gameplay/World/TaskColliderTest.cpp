/*
 * Sends tagged visitors into a TaskCollider and counts how often its task fires. The rule table
 * calls Enter directly and needs no physics, while another test moves a body through the collider
 * with a physics world running. MakeTask sets up collider and task inside a batch, so both the
 * settings and the collider are in place when the task is created.
 */
#include "Hollowpine/Scripts/Gameplay/World/TaskCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Platform/Log.h"

namespace Hollowpine::Scripts::Gameplay::World {
namespace {

class CountingTask : public TaskCollider {
public:
    int fired = 0;
    bool firstSawItselfTriggered = false;

protected:
    void OnTaskTriggered() override {
        // The counter is compared before it goes up, so the flag is read during the first call
        // alone.
        if (fired++ == 0) firstSawItselfTriggered = IsTriggered();
    }
};

class TaskColliderTest : public ::testing::Test {
protected:
    CountingTask& MakeTask(const bool once, const bool byTag, std::vector<std::string> tags) {
        Engine::Core::Object& object = scene.CreateObject("Task");
        Engine::Core::Scene::Batch batch(scene);
        collider = &object.AttachComponent<Engine::Physics::BoxCollider>();
        CountingTask& task = object.AttachComponent<CountingTask>();
        task.triggerOnce = once;
        task.triggerTags = byTag;
        task.tags = std::move(tags);
        return task;
    }
    Engine::Core::Object& MakeVisitor(const std::string& tag) {
        Engine::Core::Object& visitor = scene.CreateObject("Visitor");
        visitor.SetTag(tag);
        return visitor;
    }

    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
    Engine::Physics::BoxCollider* collider = nullptr;
};

TEST_F(TaskColliderTest, EntriesFireByTheOnceAndTagRules) {
    struct Case {
        const char* name;
        bool once, byTag;
        std::vector<std::string> tags;
        std::vector<std::string> visitors;
        int fired;
    };
    // In the fourth case the Player comes first but does not match, so it does not use up the
    // single firing; the first Gem does. In the last case an empty tag list matches nobody, where
    // leaving triggerTags off would let everyone through.
    const Case cases[] = {
        {"every entry", false, false, {}, {"Crate", "Player", "Crate"}, 3},
        {"the first entry only", true, false, {}, {"Crate", "Player", "Crate"}, 1},
        {"matching tags only", false, true, {"Crate", "Gem"}, {"Player", "Gem", "Crate"}, 2},
        {"the first match only", true, true, {"Gem"}, {"Player", "Gem", "Gem"}, 1},
        {"tags asked but none listed", false, true, {}, {"Crate", "Untagged"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingTask& task = MakeTask(c.once, c.byTag, c.tags);
        // A new object per entry, so two visitors with the same tag count as two entries.
        for (const std::string& tag : c.visitors)
            task.Enter(MakeVisitor(tag));
        EXPECT_EQ(task.fired, c.fired);
        // Applies with triggerOnce off as well: the flag records that the task has fired, not that
        // it is used up.
        EXPECT_EQ(task.IsTriggered(), c.fired > 0);
        EXPECT_FALSE(task.firstSawItselfTriggered);  // set after the first report
    }
}

TEST_F(TaskColliderTest, ItsColliderBecomesATriggerThatABodyPassingThroughFires) {
    runtime.AddService(std::make_unique<Engine::Physics::PhysicsWorld>());
    CountingTask& task = MakeTask(false, true, {"Crate"});
    // The fixture never sets this flag; the task did when the batch closed.
    EXPECT_TRUE(collider->isTrigger);

    Engine::Core::Object& crate = MakeVisitor("Crate");
    crate.GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    crate.AttachComponent<Engine::Physics::BoxCollider>();
    // Kinematic, so that the positions written below decide where it is and not gravity or
    // contacts.
    crate.AttachComponent<Engine::Physics::Rigidbody>().isKinematic = true;
    // Frames of one fixed step let physics see each position in the list.
    const float step = Engine::Core::Time::FixedDeltaTime();
    for (const float x : {-5.0f, 0.0f, 0.0f, -5.0f, 0.0f}) {
        crate.GetTransform().SetPosition({x, 0.0f, 0.0f});
        runtime.Frame(step);
    }
    EXPECT_EQ(task.fired, 2);  // in, out, in again; staying inside is no new entry
}

TEST_F(TaskColliderTest, WithoutAColliderItIsReported) {
    Engine::Platform::LogCapture log;
    // Attached outside a batch, so the component is created at once and the report is there
    // without running a frame.
    CountingTask& task = scene.CreateObject("Bare").AttachComponent<CountingTask>();
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "no collider"));
    EXPECT_FALSE(task.IsTriggered());
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay::World
