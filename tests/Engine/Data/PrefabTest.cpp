/*
 * Copies a crate prefab into a live scene and checks what each copy holds, when its creation hooks
 * run and what a bad prefab leaves behind. The fixture points the asset store at the test data,
 * empties the store and the shared journal, then loads the crate, so the tests begin with one
 * loaded prefab and no recorded hooks. Hooks of the copied components write to the journal, and
 * its lines give the order in which they ran.
 */
#include "Engine/Data/Prefab.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Data/Assets.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Platform/Log.h"
#include "TestComponents.h"

namespace Engine::Data {
namespace {

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(DataTest::FixtureRoot());
        Assets::Clear();
        DataTest::Journal().clear();
        crate = Assets::Load<Prefab>("prefabs/Crate.json", error);
        // A failed load ends the set-up here, and gtest then skips the test body, which would
        // otherwise dereference a null crate.
        ASSERT_TRUE(crate) << error;
    }
    void TearDown() override {
        Assets::Clear();
        Assets::SetRoot({});
    }
    // Must stay declared above scene, which is taken from it: members are initialised in
    // declaration order.
    Core::Runtime runtime;
    Core::Scene& scene = runtime.ActiveScene();
    std::string error;
    PrefabRef crate;
};

TEST_F(PrefabTest, EachCopyIsAFreshTreeBoundToItselfAndCreatedAtOnce) {
    Core::Object& parent = scene.CreateObject("Pile");
    // The parent's height of 5 and the lid's offset of 1 through the crate give the height of 6
    // checked below.
    parent.GetTransform().SetLocalPosition({0, 5, 0});
    Core::Object& a = Prefabs::Copy(*crate, &parent.GetTransform());
    Core::Object& b = Prefabs::Copy(*crate, &parent.GetTransform());
    EXPECT_EQ(&a.GetTransform().Parent()->GetObject(), &parent);
    EXPECT_EQ(a.Name(), "Crate");
    EXPECT_EQ(a.Tag(), "Crate");
    EXPECT_NE(&a, &b);
    for (Core::Object* copy : {&a, &b}) {
        auto* mover = copy->FindComponent<DataTest::Mover>();
        ASSERT_NE(mover, nullptr);
        Core::Transform& lid = copy->GetTransform().GetChild(0);
        EXPECT_EQ(mover->anchor.Get(), &lid);
        EXPECT_EQ(mover->builder.Get(), lid.GetObject().FindComponent<DataTest::Builder>());
        EXPECT_TRUE(mover->OnCreateSawReferences());
        EXPECT_EQ(lid.Position(), Math::Vector3(0, 6, 0));  // the prefab's local pose kept
    }
    // With no batch open, the first copy runs all its hooks before the second is made.
    const std::vector<std::string> expected{"awake builder 1", "awake mover crate",
                                            "awake builder 1", "awake mover crate"};
    EXPECT_EQ(DataTest::Journal(), expected);
    // Changing one copy leaves the data and the other copy alone.
    a.FindComponent<DataTest::Mover>()->label = "changed";
    EXPECT_EQ(Prefabs::Copy(*crate).FindComponent<DataTest::Mover>()->label, "crate");
    EXPECT_EQ(b.FindComponent<DataTest::Mover>()->label, "crate");
}

TEST_F(PrefabTest, PlacedCopyIsInPlaceBeforeItsOnCreate) {
    Core::Object& copy = Prefabs::Copy(*crate, {5, 0, 1}, Math::Euler({0, 90, 0}));
    const auto* mover = copy.FindComponent<DataTest::Mover>();
    EXPECT_EQ(mover->OnCreatePosition(), Math::Vector3(5, 0, 1));
    EXPECT_NEAR(copy.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(PrefabTest, InsideAnOpenBatchCreatesWaitForTheBatch) {
    {
        // Its scope decides when the hooks run, so the journal is read once inside the braces and
        // once after them.
        Core::Scene::Batch batch(scene);
        Prefabs::Copy(*crate);
        Prefabs::Copy(*crate);
        EXPECT_TRUE(DataTest::Journal().empty());
    }
    // The batch pools both copies and sorts their hooks together, so both builders run before
    // either mover.
    const std::vector<std::string> expected{"awake builder 1", "awake builder 1",
                                            "awake mover crate", "awake mover crate"};
    EXPECT_EQ(DataTest::Journal(), expected);
}

TEST_F(PrefabTest, ByPathLoadsOnceAndReportsABadPrefab) {
    Core::Object* copy = Prefabs::Copy("prefabs/Crate.json");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Assets::Load<Prefab>("prefabs/Crate.json"), crate);  // the same shared asset

    Platform::LogCapture log;
    EXPECT_EQ(Prefabs::Copy("prefabs/Broken.json"), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error,
                             "prefabs/Broken.json: object \"Broken/Part\", component "
                             "\"DataTest::Mover\", field \"sped\": unknown field"));
    EXPECT_EQ(scene.Objects().size(), 2u);  // the crate and its lid, nothing of the broken one
}

}  // namespace
}  // namespace Engine::Data
