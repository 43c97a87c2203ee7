/*
 * Checks the order and timing of component hooks through the life of a scene, along with physics
 * steps, application events and scene loads by name. Recorder writes the hooks it overrides to one
 * journal, and the tests drive the runtime frame by frame and compare the journal with the
 * sequence they expect. The journal is shared by the whole file, so the fixture empties it before
 * each test. Small components local to a test cover what Recorder does not, such as destroying or
 * creating objects in the middle of a frame.
 */
#include "Engine/Core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

namespace Engine::Core {
namespace {

std::vector<std::string> journal;

struct Recorder : Component {
    // Inside the parentheses label means the parameter, which hides the member of the same name,
    // so the argument is moved into the member.
    explicit Recorder(std::string label) : label(std::move(label)) {}
    std::string label;
    void OnPrepare() override { journal.push_back("prepare " + label); }
    void OnCreate() override { journal.push_back("awake " + label); }
    void OnEnable() override { journal.push_back("enable " + label); }
    void OnStart() override { journal.push_back("start " + label); }
    void OnFrame() override { journal.push_back("update " + label); }
    void OnDisable() override { journal.push_back("disable " + label); }
    void OnDestroy() override { journal.push_back("destroy " + label); }
};

struct Early : Recorder {
    // A lower number runs earlier; a plain Recorder, which sets none, falls between -100 and 100.
    static constexpr int HookOrder = -100;
    using Recorder::Recorder;
};

struct Late : Recorder {
    static constexpr int HookOrder = 100;
    using Recorder::Recorder;
};

class SceneTest : public ::testing::Test {
protected:
    // Runs after the members are built, so it also clears anything written while the runtime was
    // made or an earlier one was torn down.
    void SetUp() override { journal.clear(); }
    Runtime runtime;
    Scene& scene = runtime.ActiveScene();
};

TEST_F(SceneTest, BatchCreatesEverythingBeforeAnyStartInHookOrder) {
    {
        // Hooks are held back until the batch closes at the end of this block. The components are
        // attached in the reverse of their hook order, so the expected sequence cannot come from
        // the order of creation.
        Scene::Batch batch(scene);
        scene.CreateObject("a").AttachComponent<Late>("late");
        scene.CreateObject("b").AttachComponent<Recorder>("plain");
        scene.CreateObject("c").AttachComponent<Early>("early");
        EXPECT_TRUE(journal.empty());
    }
    runtime.Frame(1.0f / 60.0f);
    // Awake and enable come as a pair for one component before the next one wakes, while start is
    // finished for all three before the first update.
    const std::vector<std::string> expected{"awake early",  "enable early", "awake plain",
                                            "enable plain", "awake late",   "enable late",
                                            "start early",  "start plain",  "start late",
                                            "update early", "update plain", "update late"};
    EXPECT_EQ(journal, expected);
}

TEST_F(SceneTest, HiddenObjectIsCreatedAndStartedOnFirstShowing) {
    Object* hidden;
    {
        Scene::Batch batch(scene);
        hidden = &scene.CreateObject("machine");
        // Hidden before the component is attached, so closing the batch does not wake it.
        hidden->SetActive(false);
        hidden->AttachComponent<Recorder>("machine");
    }
    runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(journal.empty());

    hidden->SetActive(true);
    // Showing the object wakes and enables the component within the call itself; its start waits
    // for the next frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"awake machine", "enable machine"}));
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(journal.back(), "update machine");
    EXPECT_EQ(journal[2], "start machine");

    journal.clear();
    hidden->SetActive(false);
    hidden->SetActive(true);
    // Created once only: a second showing just enables it again.
    EXPECT_EQ(journal, (std::vector<std::string>{"disable machine", "enable machine"}));
}

TEST_F(SceneTest, ChildOfHiddenParentWaitsForParent) {
    Object& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    Object& child = scene.CreateObject("child", &parent.GetTransform());
    child.AttachComponent<Recorder>("child");
    // The child was never switched off itself; being hidden comes from its parent.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_EQ(journal.front(), "awake child");
}

TEST_F(SceneTest, DestroyHappensAtEndOfFrameAndTakesChildren) {
    struct Destroyer : Component {
        Object* victim = nullptr;
        bool sawVictimAfterDestroy = false;
        void OnFrame() override {
            if (!victim) return;
            // Destroy only queues the object, so the search on the next line still finds it.
            GetObject().GetScene().Destroy(*victim);
            sawVictimAfterDestroy = GetObject().GetScene().Find("victim") != nullptr;
            // Cleared so that a later frame does not ask for the same destruction through a
            // dangling pointer.
            victim = nullptr;
        }
    };
    Object& victim = scene.CreateObject("victim");
    victim.AttachComponent<Recorder>("victim");
    Object& child = scene.CreateObject("child", &victim.GetTransform());
    child.AttachComponent<Recorder>("child");
    // A Ref turns false once its object is gone, whereas the plain reference must not be touched
    // after the frame below.
    const Ref<Object> childRef(&child);
    auto& destroyer = scene.CreateObject("destroyer").AttachComponent<Destroyer>();
    destroyer.victim = &victim;

    runtime.Frame(1.0f / 60.0f);
    EXPECT_TRUE(destroyer.sawVictimAfterDestroy);
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_FALSE(childRef);
    // The wake, start and update entries come earlier in the journal. The last four show that the
    // whole subtree is disabled before any of it is destroyed, the parent ahead of the child both
    // times.
    const auto last = std::vector<std::string>(journal.end() - 4, journal.end());
    EXPECT_EQ(last, (std::vector<std::string>{"disable victim", "disable child", "destroy victim",
                                              "destroy child"}));
}

TEST_F(SceneTest, DisabledComponentSkipsUpdateButKeepsStartPending) {
    Object& object = scene.CreateObject("object");
    auto& recorder = object.AttachComponent<Recorder>("r");
    recorder.SetEnabled(false);
    runtime.Frame(1.0f / 60.0f);
    // The object is active and no batch is open, so the component wakes as it is attached. The
    // frame that follows adds neither a start nor an update.
    EXPECT_EQ(journal, (std::vector<std::string>{"awake r", "enable r", "disable r"}));
    recorder.SetEnabled(true);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(journal.back(), "update r");
    // The missed start is made up in the first frame after enabling, ahead of the update.
    EXPECT_EQ(journal[journal.size() - 2], "start r");
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        void OnFrame() override {
            // Without this guard the second frame would create another object and upset the
            // journal.
            if (spawned) return;
            spawned = true;
            GetObject().GetScene().CreateObject("spawned").AttachComponent<Recorder>("spawned");
        }
        bool spawned = false;
    };
    scene.CreateObject("spawner").AttachComponent<Spawner>();
    runtime.Frame(1.0f / 60.0f);
    // The new component wakes at once in the middle of the update, but gets neither its start nor
    // an update in that frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"awake spawned", "enable spawned"}));
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"awake spawned", "enable spawned", "start spawned",
                                                 "update spawned"}));
}

struct FixedCounter : Component {
    int fixedSteps = 0;
    std::vector<float> fixedDeltas;
    float frameDelta = 0.0f;
    void OnPhysicsStep() override {
        ++fixedSteps;
        // DeltaTime gives the fixed step inside a physics step and the frame's own length inside
        // OnFrame; the two lists of checks depend on that difference.
        fixedDeltas.push_back(Time::DeltaTime());
    }
    void OnFrame() override { frameDelta = Time::DeltaTime(); }
};

TEST_F(SceneTest, PhysicsStepsFollowTheFixedStep) {
    auto& counter = scene.CreateObject("counter").AttachComponent<FixedCounter>();
    // 60 frames of 1/60 s hold exactly 50 steps of 0.02 s.
    for (int i = 0; i < 60; ++i)
        runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(counter.fixedSteps, 50);
    for (float dt : counter.fixedDeltas)
        EXPECT_FLOAT_EQ(dt, 0.02f);
    EXPECT_FLOAT_EQ(counter.frameDelta, 1.0f / 60.0f);
}

TEST_F(SceneTest, LongFrameIsClampedAndTimeScaleSlowsSteps) {
    auto& counter = scene.CreateObject("counter").AttachComponent<FixedCounter>();
    runtime.Frame(1.0f / 60.0f);  // starts it
    // The first frame's 1/60 s is shorter than a 0.02 s step, so it stays in store for the next
    // frame.
    counter.fixedSteps = 0;
    // The 2 s are cut to 1/3 s. With the 0.0167 s in store that makes 0.35 s, or 17 whole steps
    // with 0.01 s left over.
    runtime.Frame(2.0f);
    EXPECT_FLOAT_EQ(counter.frameDelta, Time::MaximumDeltaTime());
    EXPECT_EQ(counter.fixedSteps, 17);  // the first frame's 1/60 s left over plus 1/3 s
    counter.fixedSteps = 0;
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 10; ++i)
        runtime.Frame(0.04f);
    // Ten frames of 0.04 s at half scale give 0.2 s, exactly 10 steps. The 0.01 s left from before
    // is half a step, so rounding cannot tip the count either way.
    EXPECT_EQ(counter.fixedSteps, 10);
    EXPECT_FLOAT_EQ(counter.frameDelta, 0.02f);
    // The scale is static and would slow the tests that follow.
    Time::SetTimeScale(1.0f);
}

TEST_F(SceneTest, ApplicationPauseAndQuitReachLiveComponents) {
    struct Listener : Component {
        std::vector<std::string> heard;
        void OnAppPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
        void OnAppQuit() override { heard.push_back("quit"); }
    };
    auto& listener = scene.CreateObject("listener").AttachComponent<Listener>();
    runtime.Frame(1.0f / 60.0f);
    runtime.Pause(true);
    runtime.Pause(false);
    runtime.Quit();
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"pause", "resume", "quit"}));
}

TEST_F(SceneTest, SceneLoadByNameRebuildsFromScratchAtEndOfFrame) {
    int builds = 0;
    runtime.Scenes().RegisterBuilder("Yard", [&](Scene& s) {
        ++builds;
        // The build number in the label tells the first scene's entries from the second's.
        s.CreateObject("root").AttachComponent<Recorder>("yard" + std::to_string(builds));
    });
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    // The active scene is asked for anew, because the fixture's reference was bound before this
    // load replaced the scene.
    const Ref<Object> firstRoot(runtime.ActiveScene().Find("root"));
    // Asks for the scene that is already loaded, which builds it again instead of being ignored.
    runtime.RequestScene("Yard");
    EXPECT_TRUE(firstRoot);  // still there until the frame ends
    runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(firstRoot);
    EXPECT_EQ(builds, 2);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "destroy yard1"), journal.end());
    // The new scene is built after the frame's updates, so its component is awake and enabled but
    // not yet started.
    EXPECT_EQ(journal.back(), "enable yard2");
    // A name without a builder is reported by the return value.
    EXPECT_FALSE(runtime.OpenSceneNow("Missing"));
}

// A load prepares every component once, a hidden one too, before any is created; a copy made by
// a preparation is prepared as well; a later showing does not prepare again.
TEST_F(SceneTest, ALoadPreparesEveryComponentOnceBeforeAnyIsCreated) {
    struct Maker : Recorder {
        using Recorder::Recorder;
        void OnPrepare() override {
            // Records its own preparation first, before the copy exists.
            Recorder::OnPrepare();
            GetObject().GetScene().CreateObject("made").AttachComponent<Recorder>("made");
        }
    };
    Object* hidden = nullptr;
    runtime.Scenes().RegisterBuilder("Yard", [&hidden](Scene& s) {
        s.CreateObject("shown").AttachComponent<Maker>("shown");
        hidden = &s.CreateObject("hidden");
        hidden->SetActive(false);
        hidden->AttachComponent<Recorder>("hidden");
    });
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    // Must stop the test on failure, since the next line takes three entries from the start of the
    // journal.
    ASSERT_GE(journal.size(), 3u);
    const std::vector<std::string> atLoad(journal.begin(), journal.begin() + 3);
    EXPECT_EQ(atLoad,
              (std::vector<std::string>{"prepare shown", "prepare hidden", "prepare made"}));
    // The first showing wakes the component but must not prepare it a second time, which the count
    // of one below confirms.
    hidden->SetActive(true);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "prepare hidden"), 1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "awake hidden"), journal.end());
}

}  // namespace
}  // namespace Engine::Core
