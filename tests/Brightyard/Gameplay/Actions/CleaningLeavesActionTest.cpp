// Leaf clearing: leaves laid over the volume or where they were saved, counted as they fly into
// the blower, rounds by the leaf quota, the gauge, the burst over collected leaves, the shake.
#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Brightyard/Gameplay/JobFixture.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Physics/BoxCollider.h"

namespace Brightyard::Gameplay::Actions {
namespace {

using Definitions::ItemType;
using Engine::Math::Vector3;

// Where the blower's mouth passes while it is carried: it glides from the station at the
// origin to the right hand at (0.5, 1.4, 0.5), and this point is within 1 of both.
const Vector3 kAtTheMouth{0.25f, 0.7f, 0.25f};
constexpr float kFarZ = 30.0f;

class CleaningLeavesActionTest : public Testing::JobFixture {
protected:
    // A job over a 10 x 10 lawn at the origin, its station of 4 batteries there too; no
    // shaking unless asked.
    CleaningLeavesAction& MakeLeaves(const int leafCount, const int totalRound,
                                     const float shakeTime = 0.0f) {
        Engine::Core::Scene::Batch batch(scene);
        station = &MakeStation(ItemType::Battery, 4);
        station->carryItemTransform->SetLocalPosition({0, 0, 0});
        job = &MakeJob<CleaningLeavesAction>(*station, {0, 0.5f, 0}, "Lawn");
        auto& volume = job->GetObject().AttachComponent<Engine::Physics::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {10, 2, 10};
        leavesParent = &scene.CreateObject("LeavesParent");
        job->leavesParent = &leavesParent->GetTransform();
        job->leavesPrefabs = {Testing::PrefabText("Leaf", R"({"name": "Leaf", "layer": "Prop",
            "transform": {"rotation": [10, 0, 20]},
            "components": [{"type": "Engine::Physics::BoxCollider", "fields": {"size": [2, 1, 2]}}]})")};
        job->leafCount = leafCount;
        job->totalRound = totalRound;
        job->leafCollectRadius = 1.0f;
        job->leafCollectSpeed = 30.0f;
        job->leafCollectTime = 0.1f;
        job->leafShakeTime = shakeTime;
        job->leafShakeRadius = 4.0f;
        job->leafShakeMultiplier = 0.2f;
        job->progressBar = &scene.CreateObject("JobRing").AttachComponent<UI::CircleProgress>();
        return *job;
    }
    // Every leaf laid far off in a row, then standing in the job's volume from now on.
    void LayFarAndStand(const int count) {
        std::vector<Vector3> positions;
        for (int i = 0; i < count; ++i)
            positions.push_back({static_cast<float>(i) - 50.0f, 0.0f, kFarZ});
        Steps(1);
        job->Initialize(positions, 0, 0);
        standing = &StandIn(static_cast<Base::IdleAction&>(*job));
        Steps(1);
    }
    // Moves the first `count` leaves still lying far off to where the blower's mouth passes.
    void Bring(const int count) {
        int moved = 0;
        for (const Models::LeafInfo& leaf : job->Leaves()) {
            if (moved == count) break;
            Engine::Core::Transform& transform = leaf.obj->GetTransform();
            if (transform.Position().z < kFarZ - 1.0f) continue;
            transform.SetPosition(kAtTheMouth);
            ++moved;
        }
        ASSERT_EQ(moved, count);
    }
    // Frames until `completed` leaves are counted (or 3 s).
    void UntilCounted(const int completed) {
        for (int frames = 0; job->CompletedObjective() < completed && frames < 180; ++frames)
            Frame();
    }
    int Bursts() const {
        int shown = 0;
        for (const Engine::Core::Object* burst : pooler->QueueOf("Particles/Leaves"))
            shown += burst->ActiveSelf();
        return shown;
    }

    Base::IdleActionItem* station = nullptr;
    CleaningLeavesAction* job = nullptr;
    Engine::Core::Object* leavesParent = nullptr;
    Testing::Stander<Base::IdleAction>* standing = nullptr;
};

TEST_F(CleaningLeavesActionTest, RoundsEndAtEachQuotaAndTheLastLeafNeedsAFourthFill) {
    MakeLeaves(100, 3);
    LayFarAndStand(100);
    struct Round {
        int bring;
        int counted;
    };
    // 100 leaves in 3 rounds: a quota of 33, so the last leaf is left for a fourth fill.
    const Round rounds[] = {{33, 33}, {33, 66}, {33, 99}, {1, 100}};
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.counted);
        Bring(round.bring);
        Seconds(0.5f);
        EXPECT_EQ(job->CompletedObjective(), round.counted - round.bring);  // nobody blows
        Fill(*station);
        UntilCounted(round.counted);
        EXPECT_EQ(job->CompletedObjective(), round.counted);
        Frames(2);
        EXPECT_FALSE(station->IsReady());  // emptied by the pass that reached the quota
        EXPECT_FALSE(job->IsCarryingItem());
    }
    EXPECT_TRUE(job->IsFinished());
    EXPECT_EQ(job->CurrentRound(), 4);
    EXPECT_FALSE(job->progressBar->GetObject().ActiveSelf());
    EXPECT_FALSE(TileShown(*station));
    Carry(ItemType::Battery, 4);
    StandIn(*station);
    Seconds(2.0f);
    EXPECT_EQ(station->BusyItemCount(), 0);  // a finished job takes no more fuel
    const std::vector<std::string> sent = ProgressionNames();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "cleaning_leaves"), 1);
}

TEST_F(CleaningLeavesActionTest, APassCountsEveryLeafItFindsAndTheSurplusGoesToTheNextRound) {
    MakeLeaves(100, 3);
    LayFarAndStand(100);
    Fill(*station);
    Bring(10);
    UntilCounted(10);
    // The gauge: 1 - 10 / (100 / 3).
    EXPECT_NEAR(Ring().Progress(), 0.7f, 1e-4f);
    EXPECT_NEAR(job->progressBar->Progress(), 0.1f, 1e-6f);
    Bring(21);
    UntilCounted(31);
    ASSERT_TRUE(station->IsReady());
    Bring(5);  // two left in the quota, five found at once
    UntilCounted(36);
    EXPECT_EQ(job->CompletedObjective(), 36);
    Frames(2);
    EXPECT_FALSE(station->IsReady());
    Fill(*station);
    Bring(30);
    UntilCounted(66);
    Frames(2);
    EXPECT_FALSE(station->IsReady());  // round two ends at 66, three leaves early
}

TEST_F(CleaningLeavesActionTest, LeavesAlreadyInFlightCountOnceButStillShowTheBurst) {
    MakeLeaves(100, 3);
    LayFarAndStand(100);
    Fill(*station);
    Seconds(0.3f);
    EXPECT_EQ(Bursts(), 0);  // empty passes show nothing
    EXPECT_FLOAT_EQ(Ring().Progress(), 1.0f);
    Bring(3);
    UntilCounted(3);
    EXPECT_EQ(Bursts(), 1);
    EXPECT_EQ(job->CollectingLeaves().size(), 3u);
    // The next pass finds the three flying into the mouth: nothing counted, a burst shown.
    Frames(7);
    EXPECT_EQ(job->CompletedObjective(), 3);
    EXPECT_EQ(Bursts(), 2);
    Seconds(0.4f);
    EXPECT_TRUE(job->CollectingLeaves().empty());
    EXPECT_EQ(job->Leaves().size(), 97u);
}

TEST_F(CleaningLeavesActionTest, LeavingStopsThePassesWhileFlyingLeavesFinishTheirFlight) {
    MakeLeaves(100, 3);
    LayFarAndStand(100);
    Fill(*station);
    Bring(3);
    UntilCounted(3);
    const Engine::Core::Ref<Engine::Core::Object> flying = job->CollectingLeaves().front().leaf;
    ASSERT_TRUE(flying);
    // Counted the moment it starts to fly, and still saved where it is, by the player.
    const std::vector<Vector3> positions = job->GetLeavesPositions();
    EXPECT_EQ(positions.size(), 100u);
    EXPECT_LT(glm::distance(positions.front(), player->GetTransform().Position()), 8.0f);
    EXPECT_EQ(flying->GetTransform().Parent(), &player->GetTransform());

    standing->area = nullptr;  // the player walks out
    job->Leave(player->GetObject());
    Bring(5);
    Seconds(0.5f);
    EXPECT_EQ(job->CompletedObjective(), 3);
    EXPECT_TRUE(job->CollectingLeaves().empty());
    EXPECT_EQ(job->Leaves().size(), 97u);
    EXPECT_FALSE(flying);  // gone from the yard
}

TEST_F(CleaningLeavesActionTest, FreshLeavesLieOverTheVolumeAtTheLaidHeight) {
    MakeLeaves(50, 3);
    Steps(1);
    job->Initialize();
    EXPECT_EQ(job->TotalObjective(), 50);
    EXPECT_EQ(job->CompletedObjective(), 0);
    EXPECT_EQ(job->CurrentRound(), 0);
    ASSERT_EQ(job->Leaves().size(), 50u);
    float minYaw = 360.0f, maxYaw = 0.0f;
    for (const Models::LeafInfo& leaf : job->Leaves()) {
        const Engine::Core::Transform& transform = leaf.obj->GetTransform();
        const Vector3 at = transform.Position();
        EXPECT_EQ(transform.Parent(), &leavesParent->GetTransform());
        EXPECT_GE(at.x, -5.0f);
        EXPECT_LE(at.x, 5.0f);
        EXPECT_GE(at.z, -5.0f);
        EXPECT_LE(at.z, 5.0f);
        EXPECT_FLOAT_EQ(at.y, 0.52f);  // the job's height and a little
        EXPECT_LT(glm::distance(leaf.initialPosition, at), 1e-5f);
        const Vector3 scale = transform.LocalScale();
        EXPECT_GE(scale.x, 0.015f);
        EXPECT_LE(scale.x, 0.05f);
        EXPECT_FLOAT_EQ(scale.x, scale.z);
        EXPECT_FLOAT_EQ(scale.y, 0.15f);
        // The template's tilt stays; the heading is drawn.
        const Vector3 euler = transform.EulerAngles();
        EXPECT_NEAR(euler.x, 10.0f, 1e-2f);
        EXPECT_NEAR(euler.z, 20.0f, 1e-2f);
        minYaw = std::min(minYaw, euler.y);
        maxYaw = std::max(maxYaw, euler.y);
    }
    EXPECT_GT(maxYaw - minYaw, 180.0f);
}

TEST_F(CleaningLeavesActionTest, ARestoreLaysTheSavedLeavesAndShowsTheSavedShare) {
    MakeLeaves(100, 3);
    std::vector<Vector3> positions;
    for (int i = 0; i < 60; ++i)
        positions.push_back({0.1f * static_cast<float>(i), 0.3f, -2.0f});
    Steps(1);
    job->Initialize(positions, 2, 40);
    EXPECT_EQ(job->TotalObjective(), 100);
    EXPECT_EQ(job->CompletedObjective(), 40);
    EXPECT_EQ(job->CurrentRound(), 2);
    EXPECT_FLOAT_EQ(job->progressBar->Progress(), 0.4f);
    ASSERT_EQ(job->Leaves().size(), 60u);
    EXPECT_EQ(job->GetLeavesPositions(), positions);  // no height added
    EXPECT_EQ(leavesParent->GetTransform().ChildCount(), 60u);
}

TEST_F(CleaningLeavesActionTest, ShakenLeavesShiverAboutWhereTheyLayAndOtherPropsStayPut) {
    MakeLeaves(100, 3, 0.05f);
    Engine::Core::Object& rock = scene.CreateObject("Rock");
    rock.SetLayer(kPropLayer);
    rock.GetTransform().SetPosition(kAtTheMouth);
    rock.AttachComponent<Engine::Physics::BoxCollider>();
    std::vector<Vector3> positions;
    for (int i = 0; i < 8; ++i)
        positions.push_back(
            {-2.0f + 0.5f * static_cast<float>(i), 0.2f, 1.5f});  // outside the mouth's reach
    Steps(1);
    job->Initialize(positions, 0, 0);
    StandIn(static_cast<Base::IdleAction&>(*job));
    Fill(*station);
    bool moved = false;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        for (const Models::LeafInfo& leaf : job->Leaves()) {
            const Vector3 at = leaf.obj->GetTransform().Position();
            EXPECT_FLOAT_EQ(at.y, leaf.initialPosition.y);
            EXPECT_LE(std::abs(at.x - leaf.initialPosition.x), 0.2f);
            EXPECT_LE(std::abs(at.z - leaf.initialPosition.z), 0.2f);
            moved = moved || at != leaf.initialPosition;
        }
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(job->CompletedObjective(), 0);
    // A prop of the layer that is no leaf of the job is neither shaken nor blown away.
    EXPECT_EQ(rock.GetTransform().Position(), kAtTheMouth);
    EXPECT_FALSE(rock.IsDestroyed());
}

// No lawn loads that could never be finished or is finished before it starts.
TEST(CleaningLeavesActionDataTest, ALawnOfTooManyLeavesTooFewPerRoundOrNoPassesDoesNotLoad) {
    Testing::ExpectFieldCases(
        "Brightyard::Gameplay::Actions::CleaningLeavesAction",
        {
            {R"({"leafCount": 60, "totalRound": 3})", "", ""},
            {R"({"leafCount": 1, "leafCollectRadius": 0.5})", "", ""},
            {R"({"leafCount": 0})", "leafCount", "from 1 to 2000, got the number 0"},
            {R"({"leafCount": -1})", "leafCount", "from 1 to 2000, got the number -1"},
            {R"({"leafCount": 2001})", "leafCount", "from 1 to 2000, got the number 2001"},
            {R"({"leafCollectRadius": 0})", "leafCollectRadius",
             "from 0.5 to 20, got the number 0"},
            {R"({"leafCollectRadius": 1e-30})", "leafCollectRadius", "from 0.5 to 20"},
            {R"({"leafCollectRadius": 21})", "leafCollectRadius", "from 0.5 to 20"},
            {R"({"itemCollectRootOffset": [26, 0, 1e9]})", "itemCollectRootOffset[2]",
             "from -50 to 50"},
            {R"({"leafCount": 2, "totalRound": 3})", "totalRound", "3 rounds share 2 leaves"},
            {R"({"leafCollectTime": 0})", "leafCollectTime", "from 0.01 to 60"},
            {R"({"leafCollectTime": -0.5})", "leafCollectTime", "from 0.01 to 60"},
        });
}

}  // namespace
}  // namespace Brightyard::Gameplay::Actions
