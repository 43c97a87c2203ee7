/*
 * Fills pools of inactive copies, spawns from them and gives copies back, checking the queue
 * order, parents and poses along the way. A pool is filled in its start step, so MakePooler sets
 * the pools and then runs a frame before a test may spawn. Spawning takes the front copy, moves it
 * to the back and activates it, in use or not; giving back hides it under the pooler without
 * touching the order. Wrong set-ups, such as unknown or duplicate tags and empty pools, are
 * checked through the captured log.
 */
#include "Hollowpine/Scripts/Gameplay/ObjectPooler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Data/Components.h"
#include "Engine/Data/Json.h"
#include "Engine/Data/Prefab.h"
#include "Engine/Data/SceneTextFixture.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Platform/Log.h"
#include "Hollowpine/Scripts/Interfaces/IPooledObject.h"

namespace PoolTest {

// Records what its object looked like each time it was handed out.
class SpawnProbe : public Engine::Core::Component,
                   public Hollowpine::Scripts::Interfaces::IPooledObject {
public:
    int spawns = 0;
    bool activeAtSpawn = false;
    Engine::Math::Vector3 positionAtSpawn{0.0f};
    // Reads the object's state during the call, so a test can tell whether activation and
    // placement came before it.
    void OnSpawn() override {
        ++spawns;
        activeAtSpawn = GetObject().ActiveInHierarchy();
        positionAtSpawn = GetTransform().Position();
    }
};

// A start step that runs after the pool's and before the other components', like the game
// manager's: the level set-up spawns from the pool there.
class EarlySpawner : public Engine::Core::Component {
public:
    // Lower orders run earlier, so the pool's own order has to be below this for the spawn to find
    // a filled queue.
    static constexpr int HookOrder = -100;
    // Stays null if the pool had nothing to hand out at that moment.
    Engine::Core::Object* spawned = nullptr;
    void OnStart() override {
        spawned = Hollowpine::Scripts::Gameplay::ObjectPooler::Instance()->SpawnFromPool(
            "Battery", {0, 0, 0}, Engine::Math::Identity);
    }
};

}  // namespace PoolTest

// Lets the prefab text name the probe as a component type. EarlySpawner is attached from code and
// needs no registration.
ENGINE_COMPONENT(PoolTest::SpawnProbe);

namespace Hollowpine::Scripts::Gameplay {
namespace {

using Engine::Core::Object;
using Engine::Math::Vector3;

// The name is pasted into the JSON as it is, so it must hold no quotes or backslashes. It also
// becomes the name of the copies, which lets a test tell two prefabs apart.
std::shared_ptr<const Engine::Data::Prefab> MakePrefab(const std::string& name) {
    auto document = std::make_unique<Engine::Data::JsonDocument>();
    std::string error;
    const std::string text =
        R"({"name": ")" + name + R"(", "components": [{"type": "PoolTest::SpawnProbe"}]})";
    EXPECT_TRUE(Engine::Data::ParseJson(text, *document, error)) << error;
    return std::make_shared<const Engine::Data::Prefab>("test/" + name + ".json",
                                                        std::move(document));
}

class ObjectPoolerTest : public ::testing::Test {
protected:
    // The pools are assigned after the component is attached but before the first frame; set
    // later, they would miss the fill.
    ObjectPooler& MakePooler(std::vector<ObjectPooler::Pool> pools) {
        Object& object = scene.CreateObject("Pooler");
        auto& made = object.AttachComponent<ObjectPooler>();
        made.pools = std::move(pools);
        runtime.Frame(kFrame);  // the start step fills the pools
        return made;
    }
    ObjectPooler& MakeBatteryPool(const int size = 3) {
        return MakePooler({{"Battery", MakePrefab("Battery"), size}});
    }
    // Needs a copy made from MakePrefab, whose objects carry the probe; the lookup is dereferenced
    // without a check.
    static PoolTest::SpawnProbe& Probe(Object* object) {
        return *object->FindComponent<PoolTest::SpawnProbe>();
    }
    // With no parent given, the spawned copy stays under the pooler.
    Object* Spawn(ObjectPooler& pooler, const Vector3& at = Vector3{0.0f},
                  Engine::Core::Transform* parent = nullptr) {
        return pooler.SpawnFromPool("Battery", at, Engine::Math::Identity, parent);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Engine::Core::Runtime runtime;
    Engine::Core::Scene& scene = runtime.ActiveScene();
};

TEST_F(ObjectPoolerTest, FillsEachPoolWithInactiveCopiesUnderItself) {
    ObjectPooler& pooler =
        MakePooler({{"Battery", MakePrefab("Battery"), 3}, {"Water", MakePrefab("Water"), 2}});
    EXPECT_EQ(ObjectPooler::Instance(), &pooler);
    EXPECT_EQ(pooler.GetTransform().ChildCount(), 5u);
    for (const char* tag : {"Battery", "Water"}) {
        for (Object* copy : pooler.QueueOf(tag)) {
            ASSERT_NE(copy, nullptr);
            EXPECT_FALSE(copy->ActiveSelf());
            EXPECT_EQ(copy->GetTransform().Parent(), &pooler.GetTransform());
        }
    }
    EXPECT_EQ(pooler.QueueOf("Battery").size(), 3u);
    EXPECT_EQ(pooler.QueueOf("Water").size(), 2u);

    // The instance must be cleared when its object goes, or later callers would get a dangling
    // pointer. Destruction needs the frame that follows.
    scene.Destroy(pooler.GetObject());
    runtime.Frame(kFrame);
    EXPECT_EQ(ObjectPooler::Instance(), nullptr);
}

TEST_F(ObjectPoolerTest, HandsOutInStrictRotationAndTakesOverTheOldest) {
    ObjectPooler& pooler = MakeBatteryPool();
    // A snapshot of the queue as first filled; the queue itself turns with the spawns below.
    const std::vector<Object*> copies = pooler.QueueOf("Battery");
    Object& stack = scene.CreateObject("Stack");
    stack.GetTransform().SetPosition({10, 0, 0});

    Object* a = Spawn(pooler, {1, 0, 0}, &stack.GetTransform());
    Object* b = Spawn(pooler);
    Object* c = Spawn(pooler);
    EXPECT_EQ((std::vector<Object*>{a, b, c}), copies);

    // A is still in use under the stack; the fourth spawn takes it over anyway.
    Object& elsewhere = scene.CreateObject("Elsewhere");
    Object* fourth = Spawn(pooler, {5, 2, 7}, &elsewhere.GetTransform());
    EXPECT_EQ(fourth, a);
    EXPECT_EQ(a->GetTransform().Parent(), &elsewhere.GetTransform());
    EXPECT_EQ(a->GetTransform().Position(), Vector3(5, 2, 7));
    // Three spawns brought the order round to A, B, C again, and the fourth moved A from the front
    // to the back.
    EXPECT_EQ(pooler.QueueOf("Battery"), (std::vector<Object*>{b, c, a}));
}

TEST_F(ObjectPoolerTest, GivingBackHidesWithoutChangingTheRotation) {
    ObjectPooler& pooler = MakeBatteryPool();
    Object* a = Spawn(pooler);
    Object* b = Spawn(pooler, {3, 4, 5});
    Spawn(pooler);

    // B is in the middle of the queue at this point, so a give-back that moved it to either end
    // would change what the next spawn returns.
    pooler.DestroyFromPool(*b);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(b->GetTransform().Parent(), &pooler.GetTransform());
    EXPECT_EQ(b->GetTransform().Position(), Vector3(3, 4, 5));  // world pose kept
    pooler.DestroyFromPool(*b);                                 // twice: nothing more happens
    EXPECT_FALSE(b->ActiveSelf());

    // A comes out although it is still in use and B is free: the order alone decides.
    EXPECT_EQ(Spawn(pooler), a);  // the front of the queue, not the given-back B
    EXPECT_EQ(pooler.QueueOf("Battery").size(), 3u);
}

// An unknown tag is a configuration error (a pool left out of the scene): it hands out nothing,
// and says so once per tag rather than at every spawn.
TEST_F(ObjectPoolerTest, UnknownTagGivesNothingLeavesTheQueuesAloneAndIsLoggedOncePerTag) {
    Engine::Platform::LogCapture log;
    ObjectPooler& pooler = MakeBatteryPool();
    const std::vector<Object*> before = pooler.QueueOf("Battery");
    // Six failed spawns with the two tags taking turns. Remembering just the last tag reported
    // would log six lines, so the pooler has to remember them both.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pooler.SpawnFromPool("Paint", {0, 0, 0}, Engine::Math::Identity), nullptr);
        EXPECT_EQ(pooler.SpawnFromPool("Water", {0, 0, 0}, Engine::Math::Identity), nullptr);
    }
    EXPECT_EQ(pooler.QueueOf("Battery"), before);
    for (Object* copy : before)
        EXPECT_FALSE(copy->ActiveSelf());
    // Two lines in total, so the fill and the refused spawns logged nothing else.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Count(Engine::Platform::LogLevel::Error, "no pool with the tag \"Paint\""), 1u);
    EXPECT_EQ(log.Count(Engine::Platform::LogLevel::Error, "no pool with the tag \"Water\""), 1u);
}

TEST_F(ObjectPoolerTest, DestroyedParentCountsAsNone) {
    ObjectPooler& pooler = MakeBatteryPool();
    Object& doomed = scene.CreateObject("Doomed");
    // Stands for a caller that kept a reference to a parent which has since been destroyed.
    const Engine::Core::Ref<Engine::Core::Transform> parent(&doomed.GetTransform());
    scene.Destroy(doomed);
    runtime.Frame(kFrame);
    ASSERT_FALSE(parent);
    Object* spawned = Spawn(pooler, {1, 2, 3}, parent.Get());
    // The spawn still succeeds, with the pooler as parent.
    EXPECT_EQ(spawned->GetTransform().Parent(), &pooler.GetTransform());
    EXPECT_TRUE(spawned->ActiveSelf());
}

TEST_F(ObjectPoolerTest, DelayedGiveBackWaitsScaledSeconds) {
    ObjectPooler& pooler = MakeBatteryPool();
    Object* a = Spawn(pooler);
    Engine::Core::Time::SetTimeScale(2.0f);  // 2 s of game time pass in 1 s
    pooler.DestroyFromPool(*a, 2.0f);
    for (int i = 0; i < 57; ++i)  // 0.95 s real, 1.9 s scaled
        runtime.Frame(kFrame);
    EXPECT_TRUE(a->ActiveSelf());
    // Five more frames make 62, or about 2.07 s of scaled time, just past the delay of 2 s.
    for (int i = 0; i < 5; ++i)
        runtime.Frame(kFrame);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), &pooler.GetTransform());
    // The scale is set through a static call and is not part of the fixture, so it is put back for
    // the tests that follow.
    Engine::Core::Time::SetTimeScale(1.0f);
}

TEST_F(ObjectPoolerTest, OnSpawnOncePerSpawnAfterPlacement) {
    // With two copies, the third spawn comes back to A, so A's count reaches 2 while the second
    // spawn, which took the other copy, adds nothing to it.
    ObjectPooler& pooler = MakeBatteryPool(2);
    Object* a = Spawn(pooler, {4, 0, 1});
    EXPECT_EQ(Probe(a).spawns, 1);
    EXPECT_TRUE(Probe(a).activeAtSpawn);
    EXPECT_EQ(Probe(a).positionAtSpawn, Vector3(4, 0, 1));
    Spawn(pooler);
    Spawn(pooler, {-2, 0, 0});
    EXPECT_EQ(Probe(a).spawns, 2);
    EXPECT_EQ(Probe(a).positionAtSpawn, Vector3(-2, 0, 0));
}

TEST_F(ObjectPoolerTest, EmptyPoolIsAnErrorAndHandsOutNothing) {
    Engine::Platform::LogCapture log;
    // Setting the pools from code gets round the range check made on loading, so a size of 0 can
    // reach the fill.
    ObjectPooler& pooler = MakePooler({{"Battery", MakePrefab("Battery"), 0}});
    EXPECT_EQ(Spawn(pooler), nullptr);
    EXPECT_TRUE(pooler.QueueOf("Battery").empty());
    // Counts by level, whatever the wording; the comparison adds 1 for an error and 0 otherwise.
    int errors = 0;
    for (const auto& line : log.Lines())
        errors += line.level == Engine::Platform::LogLevel::Error;
    EXPECT_EQ(errors, 2);  // at the fill and at the spawn
}

TEST_F(ObjectPoolerTest, DuplicateTagStopsFillingWithoutStrayCopies) {
    Engine::Platform::LogCapture log;
    // The repeated tag sits in the middle, so the test can see the pool before it kept, its own
    // four copies not made and the pool after it not filled.
    ObjectPooler& pooler = MakePooler({{"Battery", MakePrefab("Battery"), 2},
                                       {"Battery", MakePrefab("Other"), 4},
                                       {"Water", MakePrefab("Water"), 1}});
    EXPECT_EQ(pooler.QueueOf("Battery").size(), 2u);
    // The name shows that the first pool's prefab is still the one in use.
    EXPECT_EQ(Spawn(pooler)->Name(), "Battery");
    EXPECT_TRUE(pooler.QueueOf("Water").empty());       // filling stopped there
    EXPECT_EQ(pooler.GetTransform().ChildCount(), 2u);  // every copy is in a queue
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines().back().text.find("\"Battery\""), std::string::npos);
}

TEST_F(ObjectPoolerTest, FillsBeforeTheGameManagersStart) {
    // Created after the spawner, in the same batch, as a scene load would.
    Object& host = scene.CreateObject("Host");
    PoolTest::EarlySpawner* spawner = nullptr;
    {
        // Both components are in place before either one starts. The spawner is attached first, so
        // attachment order would favour it, and only the hook order can put the pool's fill ahead.
        Engine::Core::Scene::Batch batch(scene);
        spawner = &host.AttachComponent<PoolTest::EarlySpawner>();
        host.AttachComponent<ObjectPooler>().pools = {{"Battery", MakePrefab("Battery"), 1}};
    }
    runtime.Frame(kFrame);
    // A null here means that the spawner ran before the queue was filled.
    ASSERT_NE(spawner->spawned, nullptr);
    EXPECT_TRUE(spawner->spawned->ActiveSelf());
}

// 2^31 - 1 copies would take all memory, and a negative size once asked for exabytes.
TEST_F(ObjectPoolerTest, PoolSizesOutsideTheirRangeFailToLoad) {
    // One size far above the range, one negative, and 0, which lies just below the smallest size
    // allowed.
    for (const char* size : {"2147483647", "-800", "0"}) {
        const std::string scene = std::string(R"({"objects": [{"name": "Pool", "components": [
                {"type": "Hollowpine::Scripts::Gameplay::ObjectPooler", "fields": {"pools": [
                    {"tag": "Battery", "size": )") +
                                  size + "}]}}]}]}";
        // The message has to lead to the exact place: the object, the index of the pool and the
        // field, along with the range.
        Engine::Data::ExpectLoadFails(scene.c_str(),
                                      {"object \"Pool\"", "field \"pools[0].size\"",
                                       "out of range: expected a number from 1 to 10000"});
    }
}

}  // namespace
}  // namespace Hollowpine::Scripts::Gameplay
