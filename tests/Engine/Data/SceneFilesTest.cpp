/*
 * Loads scenes from JSON into live objects and checks the built tree, the bound references, the
 * order of the creation hooks and the errors. Tests of good data open the Yard scene through the
 * runtime, look objects up by path and compare references with them by address. Tests of bad data
 * mostly hand literal text to SceneFiles::LoadText and check that the error names the place and
 * that the scene stays empty. The test components share one journal, cleared before each test,
 * whose lines show which hooks ran and in what order.
 */
#include "Engine/Data/SceneFiles.h"

#include <gtest/gtest.h>

#include <chrono>

#include "Engine/Math/Rotations.h"
#include "Engine/Platform/Log.h"
#include "FixtureScenes.h"
#include "TestComponents.h"

namespace Engine::Data {
namespace {

using Core::Object;
using Platform::LogCapture;
using Platform::LogLevel;

class SceneFilesTest : public DataTest::FixtureScenes {
protected:
    void SetUp() override {
        // The base set-up comes first, so that lines journaled during it, if any, are cleared as
        // well.
        FixtureScenes::SetUp();
        DataTest::Journal().clear();
    }
    // Finds an object of the active scene by path. A root whose whole name matches is returned at
    // once; otherwise the path is split at its first slash, so "Yard/Site" gives the root Yard,
    // whose transform then looks up "Site". Only objects without a parent count as roots, so a
    // nested object of the same name is not taken by mistake. A scene must be open before the
    // call.
    Object& Find(const char* path) {
        for (const auto& object : runtime.ActiveScene().Objects()) {
            if (!object->GetTransform().Parent() && path == object->Name()) return *object;
        }
        const std::string text(path);
        const size_t slash = text.find('/');
        Object* root = nullptr;
        for (const auto& object : runtime.ActiveScene().Objects()) {
            if (!object->GetTransform().Parent() && object->Name() == text.substr(0, slash))
                root = object.get();
        }
        EXPECT_NE(root, nullptr) << path;
        Core::Transform* found = root->GetTransform().Find(text.substr(slash + 1));
        EXPECT_NE(found, nullptr) << path;
        return found->GetObject();
    }
};

TEST_F(SceneFilesTest, LoadsNestedObjectsTransformsAndEveryFieldKind) {
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    Object& yard = Find("Yard");
    EXPECT_EQ(yard.Layer(), 3);
    EXPECT_EQ(Find("Manager").Tag(), "GameController");
    EXPECT_EQ(Find("Yard/Site").Layer(), 8);
    EXPECT_FALSE(Find("Yard/Hidden").ActiveSelf());
    // Counts direct children only; the crates under Yard/Crates are not among the five.
    EXPECT_EQ(yard.GetTransform().ChildCount(), 5u);

    Object& stack = Find("Yard/Stack");
    // Parent at (10,0,0), turned 90 degrees about Y and scaled 2: local (1,2,3) lands at (16,4,-2).
    const Math::Vector3 world = stack.GetTransform().Position();
    // The scale turns (1,2,3) into (2,4,6), the turn moves z to x and x to minus z, giving
    // (6,4,-2), and the parent's 10 on x makes 16. The tolerance absorbs the rounding of the
    // rotation.
    EXPECT_NEAR(world.x, 16.0f, 1e-4f);
    EXPECT_NEAR(world.y, 4.0f, 1e-4f);
    EXPECT_NEAR(world.z, -2.0f, 1e-4f);

    const auto* mover = stack.FindComponent<DataTest::Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->speed, 2.5f);
    EXPECT_EQ(mover->count, 4);
    EXPECT_TRUE(mover->flag);
    EXPECT_EQ(mover->label, "stack");
    EXPECT_EQ(mover->mode, DataTest::Mode::Run);
    EXPECT_EQ(mover->offset, Math::Vector3(1, 2, 3));
    // The angle is worked out again from the stored rotation, so it is compared with a tolerance
    // and not for equality.
    EXPECT_NEAR(Math::EulerAngles(mover->turn).y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(mover->tint.r, 1.0f);
    EXPECT_FLOAT_EQ(mover->tint.a, 128.0f / 255.0f);
    EXPECT_EQ(mover->pixel.a, 4);
    ASSERT_EQ(mover->requirements.size(), 2u);
    EXPECT_EQ(mover->requirements[0].mode, DataTest::Mode::Jump);
    EXPECT_EQ(mover->requirements[1].count, 1);
    EXPECT_EQ(mover->slots, (std::array<int, 3>{7, 8, 0}));
    // The field names another data file, which has been read by the time the scene is open, so its
    // values can be checked at once.
    ASSERT_TRUE(mover->settings);
    EXPECT_EQ(mover->settings->title, "Yard settings");
    EXPECT_EQ(mover->settings->gravity, -9.5f);
    ASSERT_TRUE(mover->spawn);
    EXPECT_EQ(mover->spawn->Path(), "prefabs/Crate.json");
}

TEST_F(SceneFilesTest, ReferencesBindToTheBuiltObjectsByPathIdIndexAndInterface) {
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    auto* mover = Find("Yard/Stack").FindComponent<DataTest::Mover>();
    Object& manager = Find("Manager");
    Object& site = Find("Yard/Site");
    auto& crates = Find("Yard/Crates").GetTransform();
    // The checks compare addresses: a reference must lead to the very object that stands in the
    // scene, not to another one with equal values.
    EXPECT_EQ(mover->target.Get(), &manager);
    EXPECT_EQ(mover->counter.Get(), manager.FindComponent<DataTest::Counter>());
    EXPECT_EQ(mover->builder.Get(), site.FindComponent<DataTest::Builder>());
    ASSERT_TRUE(mover->buildable);
    // Here the target is told by what its Cost call returns and not by its address.
    EXPECT_EQ(mover->buildable->Cost(), 5);
    EXPECT_EQ(mover->anchor.Get(), &crates.GetChild(1));  // "Crate[1]": the second crate

    // An optional reference has two layers: the optional must be set, and the reference inside it
    // must then lead to an object.
    ASSERT_TRUE(mover->maybe.has_value());
    EXPECT_EQ(mover->maybe->Get(), &site);
    ASSERT_EQ(mover->path.size(), 3u);
    EXPECT_EQ(mover->path[0].Get(), &Find("Yard/Crane").GetTransform());
    // The first crate's first child, an object that comes from the prefab and not from the scene's
    // own list, can be a target too.
    EXPECT_EQ(mover->path[1].Get(), &crates.GetChild(0).GetChild(0));
    EXPECT_EQ(mover->path[2].Get(), &manager.GetTransform());

    // The event calls the bound methods of the live components, a base class's method too.
    mover->onDone.Invoke();
    // Invoked a second time so that a binding that fires only once would show: the crane must have
    // counted one ping for each call.
    mover->onDone.Invoke();
    EXPECT_EQ(manager.FindComponent<DataTest::Counter>()->count, 3);
    const auto* crane = Find("Yard/Crane").FindComponent<DataTest::Crane>();
    EXPECT_EQ(crane->Pings(), 2);
    EXPECT_EQ(crane->cost, 7);
    EXPECT_EQ(crane->reach, 12.5f);

    // A destroyed target reads as none, and its binding is skipped.
    runtime.ActiveScene().Destroy(site);
    // A frame is run before the checks, so they ask that the references be empty by then, not
    // straight after Destroy.
    runtime.Frame(1.0f / 60.0f);
    EXPECT_FALSE(mover->builder);
    EXPECT_FALSE(mover->buildable);
}

TEST_F(SceneFilesTest, PrefabInstancesAreFreshCopiesBoundToThemselvesWithOverrides) {
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    auto& crates = Find("Yard/Crates").GetTransform();
    ASSERT_EQ(crates.ChildCount(), 3u);
    Object& first = crates.GetChild(0).GetObject();
    Object& second = crates.GetChild(1).GetObject();
    EXPECT_EQ(first.Name(), "Crate");
    EXPECT_EQ(first.Tag(), "Crate");
    EXPECT_EQ(crates.GetChild(2).GetObject().Name(), "Spare");
    EXPECT_EQ(second.GetTransform().LocalPosition(), Math::Vector3(0, 0, 2));

    // Both copies get the same checks, each against its own lid, so a binding that led to the
    // other copy or to the prefab's data would fail for at least one of them.
    for (Object* crate : {&first, &second}) {
        auto* mover = crate->FindComponent<DataTest::Mover>();
        Core::Transform& lid = crate->GetTransform().GetChild(0);
        EXPECT_EQ(mover->anchor.Get(), &lid) << crate->Path();
        EXPECT_EQ(mover->builder.Get(), lid.GetObject().FindComponent<DataTest::Builder>());
        // Each event must ping its own lid once. If both events led to the same lid, one lid would
        // count none or two.
        mover->onDone.Invoke();
        EXPECT_EQ(lid.GetObject().FindComponent<DataTest::Builder>()->Pings(), 1);
    }
    EXPECT_EQ(first.FindComponent<DataTest::Mover>()->label, "crate");
    EXPECT_FALSE(first.FindComponent<DataTest::Mover>()->target);
    // The second copy has its own label, target and lid cost (9), while the first, made from the
    // same prefab, keeps the label "crate", no target and the lid cost 1. Values set for one copy
    // must not reach the other.
    EXPECT_EQ(second.FindComponent<DataTest::Mover>()->label, "second");
    EXPECT_EQ(second.FindComponent<DataTest::Mover>()->target.Get(), &Find("Yard/Site"));
    EXPECT_EQ(first.GetTransform().GetChild(0).GetObject().FindComponent<DataTest::Builder>()->cost,
              1);
    EXPECT_EQ(
        second.GetTransform().GetChild(0).GetObject().FindComponent<DataTest::Builder>()->cost, 9);
    // Data assets are loaded once and shared by every field that names them.
    EXPECT_EQ(first.FindComponent<DataTest::Mover>()->settings,
              Find("Yard/Stack").FindComponent<DataTest::Mover>()->settings);
}

TEST_F(SceneFilesTest, EveryOnCreateRunsAfterAllObjectsExistInHookOrder) {
    ASSERT_TRUE(runtime.OpenSceneNow("Yard"));
    // Counters (-10) before builders (0) before movers (10); the hidden and the inactive
    // prefab copy wait for their first showing.
    const std::vector<std::string> expected{
        "awake counter",   "awake builder 5",   "awake builder 1",   "awake builder 9",
        "awake builder 7", "awake mover stack", "awake mover crate", "awake mover second"};
    EXPECT_EQ(DataTest::Journal(), expected);
    // Asks what the mover saw while its hook ran. Looking at the references now would not tell
    // whether they were bound in time.
    EXPECT_TRUE(Find("Yard/Stack").FindComponent<DataTest::Mover>()->OnCreateSawReferences());
    EXPECT_FALSE(Find("Yard/Hidden").FindComponent<DataTest::Counter>()->Enabled());
}

TEST_F(SceneFilesTest, EachErrorNamesTheFileTheObjectPathAndTheField) {
    struct Case {
        const char* scene;
        // Each part must occur somewhere in the message; their order is not checked.
        std::vector<const char*> expected;
    };
    // The text comes from the table, and this name is its label, with which each error must begin.
    const char* kFile = "scenes/Bad.json";
    // A fault inside a loaded asset names both ends: BadSettings.json gives the field settings
    // that asked for it and the field gravity within it. A fault in an override is reported at the
    // object it addresses, so the path Lid gives "Crate/Lid", while Hinge, which the crate does
    // not have, gives the crate itself. An empty override path means the prefab's root. A near
    // miss in a type name is answered with the closest known one, as Movr is with DataTest::Mover.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B",
              "components": [{"type": "DataTest::Nope"}]}]}]})",
         {"object \"A/B\"", "component \"DataTest::Nope\"", "unknown component type"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Movr"}]}]})",
         {"component \"DataTest::Movr\"", "closest known type is \"DataTest::Mover\""}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Engine::Rendering::MeshSorce"}]}]})",
         {"closest known type is \"Engine::Rendering::MeshSource\""}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"sped": 1}}]}]})",
         {"object \"A\"", "field \"sped\"", "unknown field"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"speed": "fast"}}]}]})",
         {"object \"A\"", "component \"DataTest::Mover\"", "field \"speed\"", "wrong type",
          "\"fast\""}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"requirements": [{}, {"count": 1.5}]}}]}]})",
         {"field \"requirements[1].count\"", "wrong type"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"mode": "Fly"}}]}]})",
         {"field \"mode\"", "Fly"}},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
              {"type": "DataTest::Mover", "fields": {"target": "A/Missing"}}]}]}]})",
         {"object \"A/B\"", "field \"target\"", "\"A/Missing\" resolves to no object"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"builder": "A"}}]}]})",
         {"object \"A\"", "field \"builder\"", "no component of type DataTest::Builder"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"target": "#nobody"}}]}]})",
         {"field \"target\"", "#nobody"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"onDone": [{"target": "A", "method": "Jump"}]}}]}]})",
         {"field \"onDone[0]\"", "Jump"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Counter"},
              {"type": "DataTest::Mover", "fields": {"onDone": [{"target": "A",
              "method": "AddMany"}]}}]}]})",
         {"field \"onDone[0]\"", "\"AddMany\" takes other arguments"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"settings": "data/Missing.json"}}]}]})",
         {"object \"A\"", "field \"settings\"", "data/Missing.json", "cannot open"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"settings": "data/BadSettings.json"}}]}]})",
         {"field \"settings\"", "data/BadSettings.json", "field \"gravity\"", "wrong type"}},
        {R"({"objects": [{"name": "A", "colour": "red"}]})",
         {"object \"A\"", "unknown key \"colour\""}},
        {R"({"objects": [{"name": "A", "layer": "Sky"}]})", {"object \"A\"", "layer"}},
        {R"({"objects": [{"name": "A", "transform": {"position": [1, "x", 3]}}]})",
         {"object \"A\"", "field \"transform.position\"", "wrong type"}},
        {R"({"objects": [{"name": "A", "children": [{"prefab": "prefabs/Missing.json",
              "name": "P"}]}]})",
         {"object \"A\"", "prefabs/Missing.json", "cannot open"}},
        {R"({"objects": [{"prefab": "prefabs/Broken.json"}]})",
         {"prefabs/Broken.json", "object \"Broken/Part\"", "field \"sped\"", "unknown field"}},
        {R"({"objects": [{"prefab": "prefabs/Crate.json", "overrides": [
              {"path": "Lid", "type": "DataTest::Builder", "fields": {"price": 2}}]}]})",
         {"object \"Crate/Lid\"", "field \"price\"", "unknown field"}},
        {R"({"objects": [{"prefab": "prefabs/Crate.json", "overrides": [
              {"path": "Hinge", "type": "DataTest::Builder", "fields": {}}]}]})",
         {"object \"Crate\"", "Hinge"}},
        {R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
         {"object \"B\"", "id \"x\""}},
        {"{\"objects\": [\n  {\"name\": \"A\",}\n]}", {"malformed JSON at line 2"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"count": 101}}]}]})",
         {"object \"A\"", "field \"count\"", "out of range: expected a number from 0 to 100"}},
        {R"({"objects": [{"name": "A", "transform": {"scale": [1, 1e39, 1]}}]})",
         {"object \"A\"", "field \"transform.scale\"", "within a float's range"}},
        // Every part of a vector or rotation: a short one kept the rest of the old value.
        // A reference the component cannot work without, left out or set to null, is named.
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Hook",
              "fields": {"settings": "data/Settings.json"}}]}]})",
         {"Bad.json", "object \"A\"", "component \"DataTest::Hook\"", "field \"holder\"",
          "required"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Hook",
              "fields": {"holder": "A", "settings": null}}]}]})",
         {"object \"A\"", "field \"settings\"", "required"}},
        {R"({"objects": [{"prefab": "prefabs/Hook.json", "overrides": [
              {"path": "", "type": "DataTest::Hook", "fields": {"holder": null}}]}]})",
         {"Bad.json", "object \"Hook\"", "field \"holder\"", "required"}},
        {R"({"objects": [{"name": "A", "transform": {"scale": [0.01, 0.01]}}]})",
         {"object \"A\"", "field \"transform.scale\"", "expected 3 numbers", "got 2"}},
        {R"({"objects": [{"name": "A", "transform": {"rotation": {"y": 90}}}]})",
         {"object \"A\"", "field \"transform.rotation\"", "missing key \"x\""}},
        {R"({"objects": [{"name": "A", "transform": {"rotation": {"x": 0, "y": 0, "w": 1}}}]})",
         {"object \"A\"", "field \"transform.rotation\"", "missing key \"z\""}},
        // Asset paths from data stay inside the assets folder and name files.
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"settings": "../fixtures/data/Settings.json"}}]}]})",
         {"field \"settings\"", "leads out of the assets folder"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"settings": "data/../../Data/fixtures/data/Settings.json"}}]}]})",
         {"field \"settings\"", "leads out of the assets folder"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"settings": "/etc/hostname"}}]}]})",
         {"field \"settings\"", "not absolute"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"settings": ""}}]}]})",
         {"field \"settings\"", "cannot be empty"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "DataTest::Mover",
              "fields": {"settings": "data"}}]}]})",
         {"field \"settings\"", "data: not a regular file"}},
        {R"({"objects": [{"name": "A", "children": [{"prefab": "prefabs"}]}]})",
         {"object \"A\"", "prefabs: not a regular file"}},
        {R"({"objects": [{"prefab": "/"}]})", {"prefab \"/\"", "not absolute"}},
        {R"({"objects": [{"prefab": "."}]})", {"prefab \".\"", "not a regular file"}},
    };
    // Some cases above sit at a limit: 101 is one more than the count field allows, and 1e39 fits
    // a double but not a float, whose largest value is about 3.4e38. The path that starts with
    // data/../../ begins with a folder inside the assets and still leads out, so its first part
    // alone does not decide.
    for (const Case& c : cases) {
        // A new scene for each case, so that an object found afterwards can only come from this
        // load.
        Core::Scene scene("Bad");
        // Created before the load, so that it is there when the error is logged.
        LogCapture log;
        std::string error;
        EXPECT_FALSE(SceneFiles::LoadText(c.scene, kFile, scene, &error)) << c.scene;
        EXPECT_TRUE(error.starts_with(kFile)) << error;
        for (const char* part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << "missing " << part << " in " << error;
        // The error handed back to the caller must also be in the log, at error level.
        EXPECT_TRUE(log.Contains(LogLevel::Error, error)) << error;
        EXPECT_TRUE(scene.Objects().empty()) << "nothing is built on failure: " << error;
    }
    // The journal is not cleared between the cases, so one check after the loop covers them all.
    EXPECT_TRUE(DataTest::Journal().empty());
}

TEST_F(SceneFilesTest, FailedLoadBuildsNothingAndRunsNoOnCreate) {
    LogCapture log;
    // This goes through the runtime and a file on disk, so it also covers the step from a scene's
    // name to its path: BadRef becomes scenes/BadRef.json.
    EXPECT_FALSE(runtime.OpenSceneNow("BadRef"));
    // The active scene can still be asked for after a failed opening, and it holds no objects.
    EXPECT_TRUE(runtime.ActiveScene().Objects().empty());
    EXPECT_TRUE(DataTest::Journal().empty());
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "scenes/BadRef.json: object \"Broken\", component \"DataTest::Mover\", field \"target\""));

    // Here the file itself is absent, where the scene above was found but held a bad reference.
    // The same capture takes both messages.
    EXPECT_FALSE(runtime.OpenSceneNow("Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/Nowhere.json: cannot open the file"));
}

// A list multiplied by a bad edit fails at once, before anything is built, naming the object;
// lists up to the caps load.
TEST_F(SceneFilesTest, ListsPastTheirCapsFailAtOnceNamingTheObject) {
    // Joins count copies of item with commas and puts none before the first, so three copies of x
    // give "x,x,x". The callers add the brackets of the JSON array themselves.
    const auto repeat = [](const std::string& item, const size_t count) {
        std::string list;
        for (size_t i = 0; i < count; ++i)
            list += (i ? "," : "") + item;
        return list;
    };
    const std::string child = R"({"name": "Leaf"})";
    // The same component type may stand on one object many times, so 64 copies of it make a valid
    // list.
    const std::string component = R"({"type": "DataTest::Counter"})";
    const std::string crate = R"({"prefab": "prefabs/Crate.json"})";
    // 1 + 8 + 8 * 1024 objects: past the file's own cap, while no object has too many children.
    const std::string branch = R"({"name": "Branch", "children": [)" + repeat(child, 1024) + "]}";
    // 1 + 1024 of the file's own, with 1024 * 16 crates of 2 objects each: past one load's cap.
    const std::string shelf = R"({"name": "Shelf", "children": [)" + repeat(crate, 16) + "]}";
    struct Case {
        std::string scene;
        std::vector<std::string> expected;  // empty: it loads
    };
    // The lists of 1024 children and 64 components are exactly at their caps and must load, while
    // 1025 root objects are one too many. The branches make 1 + 8 + 8192 = 8201 objects, nine past
    // the file's cap of 8192. The shelves make 1025 + 16384 * 2 = 33793, past the 32768 allowed in
    // one load, although each list on its own is within its cap.
    const Case cases[] = {
        {R"({"objects": [{"name": "Tree", "children": [)" + repeat(child, 1024) + "]}]}", {}},
        {R"({"objects": [{"name": "Tree", "children": [)" + repeat(child, 20000) + "]}]}",
         {"Big.json", "object \"Tree\"", "too many children: 20000, at most 1024"}},
        {R"({"objects": [{"name": "Tree", "components": [)" + repeat(component, 64) + "]}]}", {}},
        {R"({"objects": [{"name": "Tree", "components": [)" + repeat(component, 20000) + "]}]}",
         {"object \"Tree\"", "too many components: 20000, at most 64"}},
        {R"({"objects": [)" + repeat(child, 1025) + "]}", {"too many objects: 1025, at most 1024"}},
        {R"({"objects": [{"name": "Wood", "children": [)" + repeat(branch, 8) + "]}]}",
         {"Big.json", "more than 8192 objects in the file"}},
        {R"({"objects": [{"name": "Store", "children": [)" + repeat(shelf, 1024) + "]}]}",
         {"32768 in one load with its prefabs"}},
    };
    for (const Case& c : cases) {
        Core::Scene scene("Big");
        std::string error;
        // A steady clock does not jump when the system time is changed, so the measured time
        // cannot be upset by that.
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = SceneFiles::LoadText(c.scene, "Big.json", scene, &error);
        // One comparison covers both outcomes: a case with no expected parts must load, and a case
        // with some must be refused.
        EXPECT_EQ(loaded, c.expected.empty()) << error;
        for (const std::string& part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << "missing " << part << " in " << error;
        if (!loaded) {
            // Asked only after a refusal, since a scene that loaded is meant to hold objects.
            EXPECT_TRUE(scene.Objects().empty());
        }
        // The limit applies to loads and refusals alike. The clock is read again only here, so the
        // five seconds include the checks above as well.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

}  // namespace
}  // namespace Engine::Data
