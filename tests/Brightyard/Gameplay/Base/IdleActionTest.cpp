// The carrying protocol the jobs share: the tool is handed over on the first step the station is
// ready, glides into the hand and back, goes down when the round is spent or the job finishes;
// and the three jobs' own switches (hand, pose, jet, look target, turning).
#include "Brightyard/Gameplay/Base/IdleAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "Brightyard/Gameplay/Actions/CleaningLeavesAction.h"
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"
#include "Brightyard/Gameplay/Actions/WashingCarsAction.h"
#include "Brightyard/Gameplay/JobFixture.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Rendering/SpriteRenderer.h"

namespace Brightyard::Gameplay::Base {
namespace {

using Definitions::ItemType;
using Engine::Math::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, const float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class IdleActionTest : public Testing::JobFixture {
protected:
    // A job of 10 units with a station of 2 batteries at (3, 0, 0); the tool carries at a pose
    // of its own.
    void MakeRecordingJob() {
        // The batch holds back creation until the end of this method, so the pose fields below are
        // already set when the job is created. Without it the job could start from default poses.
        Engine::Core::Scene::Batch batch(scene);
        station = &MakeStation(ItemType::Battery, 2, {3, 0, 0});
        job = &MakeJob<Testing::RecordingJob>(*station);
        job->playerItemPosition = {0.1f, 0.2f, 0.3f};
        job->playerItemRotation = {0.0f, 90.0f, 0.0f};
        job->playerItemScale = {2.0f, 2.0f, 2.0f};
    }
    // One step runs before Begin so that the job and its station have started by then. The 10 is
    // the objective that SetCompletedObjective(10) later meets in full.
    void Begin() {
        Steps(1);
        job->Begin(10);
    }
    Engine::Core::Transform& Tool() const { return *station->carryItemTransform; }

    // Both stay null until MakeRecordingJob has run, so Begin and Tool must come after it. The
    // scene owns the objects; these are plain views of them.
    IdleActionItem* station = nullptr;
    Testing::RecordingJob* job = nullptr;
};

TEST_F(IdleActionTest, TheToolComesOnTheFirstStepTheStationIsReadyAndGlidesIntoTheHand) {
    MakeRecordingJob();
    Begin();
    Carry(ItemType::Battery, 2);
    StandIn(*station);
    StandIn(static_cast<IdleAction&>(*job));
    int ready = 0, handed = 0;
    // The loop ends at the hand-over; the cap of 60 steps only keeps a failing run from going on
    // for ever. Both numbers stay 0 if their event is missed, which is why ready is asserted above
    // 0 before the two are compared.
    for (int step = 1; step <= 60 && !handed; ++step) {
        Steps(1);
        if (!ready && station->IsReady()) ready = step;
        if (&Parent(*station) == rightHand) handed = step;
        if (!handed) {
            EXPECT_FALSE(job->IsCarryingItem()) << "step " << step;
        }
    }
    ASSERT_GT(ready, 0);
    // Readiness is noted after a step has run, so a station seen ready at the end of step 20 must
    // give up its tool during step 21: not earlier, and with no step lost.
    EXPECT_EQ(handed, ready + 1);
    EXPECT_TRUE(job->IsCarryingItem());
    Seconds(2.0f);
    ExpectNear(Tool().LocalPosition(), job->playerItemPosition);
    ExpectNear(Tool().LocalScale(), job->playerItemScale);
    // The angle between the two rotations is compared rather than their Euler values, since
    // different Euler triples can describe the same rotation. Half a degree is allowed.
    EXPECT_LT(Engine::Math::Angle(Tool().LocalRotation(), Engine::Math::Euler({0, 90, 0})), 0.5f);
    // One entry proves that the job switched once, although it stayed in the volume for two more
    // seconds with the tool in hand.
    EXPECT_EQ(job->switches, std::vector<bool>{true});
}

TEST_F(IdleActionTest, TheHandOverKeepsTheToolWhereItIsAndLeavingPutsItBackToRest) {
    MakeRecordingJob();
    Begin();
    // The rest position is read while the tool still hangs on the station; after the hand-over its
    // local values are relative to the hand and would say nothing about the rest pose.
    const Vector3 restPosition = Tool().LocalPosition();
    Fill(*station);
    const Vector3 before = Tool().Position();
    // Stay is called directly instead of through a stander, so no time passes and the world
    // position can be compared before the glide has moved the tool.
    job->Stay(player->GetObject());
    ASSERT_EQ(&Parent(*station), rightHand);
    ExpectNear(Tool().Position(), before);  // re-parented with its world pose
    EXPECT_TRUE(Ring().GetObject().ActiveSelf());
    EXPECT_EQ(Ring().iconSpriteRenderer->sprite, batteryIcon);
    Seconds(1.0f);

    job->Leave(player->GetObject());
    EXPECT_EQ(&Parent(*station), &station->GetTransform());
    EXPECT_FALSE(job->IsCarryingItem());
    EXPECT_FALSE(Ring().GetObject().ActiveSelf());
    Seconds(2.0f);
    ExpectNear(Tool().LocalPosition(), restPosition);
    ExpectNear(Tool().LocalScale(), {1, 1, 1});
    // Anyone but the player passes through the volume unnoticed.
    Engine::Core::Object& stranger = scene.CreateObject("Stranger");
    const int worked = job->workSteps;
    job->Stay(stranger);
    EXPECT_EQ(job->workSteps, worked);
    EXPECT_FALSE(job->IsCarryingItem());
}

TEST_F(IdleActionTest, TheToolGoesDownWhenTheRoundIsSpentAndNeverComesBackOnceFinished) {
    MakeRecordingJob();
    Begin();
    StandIn(static_cast<IdleAction&>(*job));
    Fill(*station);
    Steps(2);
    ASSERT_TRUE(job->IsCarryingItem());
    const int worked = job->workSteps;
    EXPECT_GE(worked, 1);  // every step in the volume works, before the carrying test
    station->Clear();
    Steps(1);
    EXPECT_FALSE(job->IsCarryingItem());
    Fill(*station);
    Steps(2);
    ASSERT_TRUE(job->IsCarryingItem());
    job->SetCompletedObjective(10);
    Steps(1);
    EXPECT_FALSE(job->IsCarryingItem());
    Steps(30);
    EXPECT_FALSE(job->IsCarryingItem());  // the station is still full, the job is done
    EXPECT_TRUE(station->IsReady());
    // Four switches in order: picked up, round spent, picked up again, job finished. The 30 steps
    // in the volume afterwards add no fifth entry.
    EXPECT_EQ(job->switches, (std::vector<bool>{true, false, true, false}));
}

// The jobs' own carrying switches, each set up with the least it needs.
class CarryingSwitchTest : public Testing::JobFixture {
public:
    // The job is held by its base type so that one loop can drive all three; the loop's table must
    // therefore cast back to call each Initialize. The makers are public because the table takes
    // pointers to them by this class's name, which protected access would not allow from a test
    // class derived from it.
    struct Made {
        IdleAction* job = nullptr;
        IdleActionItem* station = nullptr;
        Engine::Particles::ParticleSystem* jet = nullptr;
    };
    Engine::Particles::ParticleSystem& MakeJet(const bool shown) {
        Engine::Core::Object& object = scene.CreateObject("Jet");
        auto& jet = object.AttachComponent<Engine::Particles::ParticleSystem>();
        // With automatic play off, a jet found playing later can only have been started by the
        // job. The parameter sets whether the object begins visible, which the jobs treat
        // differently.
        jet.playOnCreate = false;
        object.SetActive(shown);
        return jet;
    }
    Made Leaves() {
        Made made;
        Engine::Core::Scene::Batch batch(scene);
        made.station = &MakeStation(ItemType::Battery, 1);
        auto& job = MakeJob<Actions::CleaningLeavesAction>(*made.station);
        auto& volume = job.GetObject().AttachComponent<Engine::Physics::BoxCollider>();
        volume.isTrigger = true;
        job.leafCount = 1;
        job.leavesPrefabs = {Testing::PrefabOf("Leaf", "")};
        made.jet = &MakeJet(true);
        job.actionItemParticleSystem = made.jet;
        made.job = &job;
        return made;
    }
    Made Cars() {
        Made made;
        // The number of cars is read from the level's data rather than from a field of the job, so
        // it is set before the job is made.
        manager->levels[0].washingCarCount = 1;
        Engine::Core::Scene::Batch batch(scene);
        made.station = &MakeStation(ItemType::Water, 1);
        auto& job = MakeJob<Actions::WashingCarsAction>(*made.station);
        job.carPrefab = Testing::PrefabText("Car", R"({"name": "Car",
            "components": [{"type": "Brightyard::Gameplay::Car", "fields": {"progressBar": "Car/Ring"}}],
            "children": [{"name": "Ring",
                "components": [{"type": "Brightyard::Gameplay::UI::CircleProgress"}]}]})");
        made.jet = &MakeJet(true);
        job.washingParticle = made.jet;
        made.job = &job;
        return made;
    }
    Made Wall() {
        Made made;
        Engine::Core::Scene::Batch batch(scene);
        made.station = &MakeStation(ItemType::Paint, 1);
        auto& job = MakeJob<Actions::PaintingWallAction>(*made.station);
        made.jet = &MakeJet(false);
        job.actionItemParticleSystem = made.jet;
        made.job = &job;
        return made;
    }
};

TEST_F(CarryingSwitchTest, EachJobHoldsItsToolItsOwnWay) {
    struct Case {
        const char* name;
        std::function<Made(CarryingSwitchTest&)> make;
        // The static_cast in these functions is unchecked, so each row's initialize must name the
        // very type its make function builds.
        std::function<void(IdleAction&)> initialize;
        bool left;
        const char* pose;
        bool onlyOnChange;
        bool jetHidden;  // the jet's object shows only while carried
        bool locksTurn;  // the player cannot turn while carrying
        bool dropsLook;  // the player's look target goes when the tool does
    };
    const Case cases[] = {
        {"leaves", &CarryingSwitchTest::Leaves,
         [](IdleAction& j) { static_cast<Actions::CleaningLeavesAction&>(j).Initialize(); }, false,
         "TwoHand", true, false, false, false},
        {"cars", &CarryingSwitchTest::Cars,
         [](IdleAction& j) { static_cast<Actions::WashingCarsAction&>(j).Initialize(); }, false,
         "TwoHand", true, false, false, true},
        {"wall", &CarryingSwitchTest::Wall,
         [](IdleAction& j) { static_cast<Actions::PaintingWallAction&>(j).Initialize(); }, true,
         "OneHand", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Made made = c.make(*this);
        Steps(1);
        c.initialize(*made.job);
        ASSERT_FALSE(made.job->IsFinished());
        Fill(*made.station);
        Engine::Core::Object& lookedAt = scene.CreateObject("LookedAt");
        movement->SetLookTarget(&lookedAt.GetTransform());
        const float freeTurn = Controls::PlayerMovement::kUnlimitedTurn;
        agent->angularSpeed = freeTurn;

        made.job->Stay(player->GetObject());
        ASSERT_TRUE(made.job->IsCarryingItem());
        EXPECT_EQ(&Parent(*made.station), c.left ? leftHand : rightHand);
        EXPECT_TRUE(animator->GetBool(c.pose));
        EXPECT_TRUE(made.jet->IsPlaying());
        EXPECT_TRUE(made.jet->GetObject().ActiveSelf());
        EXPECT_EQ(agent->angularSpeed, c.locksTurn ? 0.0f : freeTurn);
        EXPECT_TRUE(Ring().GetObject().ActiveSelf());

        made.job->Leave(player->GetObject());
        EXPECT_EQ(&Parent(*made.station), &made.station->GetTransform());
        EXPECT_FALSE(animator->GetBool(c.pose));
        EXPECT_FALSE(made.jet->IsPlaying());
        EXPECT_EQ(made.jet->GetObject().ActiveSelf(), !c.jetHidden);
        EXPECT_EQ(agent->angularSpeed, freeTurn);
        EXPECT_EQ(movement->LookTarget() == nullptr, c.dropsLook);
        EXPECT_FALSE(Ring().GetObject().ActiveSelf());

        // Putting down a tool that is already down: only the wall's switch acts again.
        Ring().SetIsActive(true);
        made.job->SetIsCarryingItem(false);
        // The ring was shown by hand before the repeated put-down. Leaves and cars ignore an
        // unchanged value, so it stays shown; the wall's switch runs again and hides it, giving
        // false against an onlyOnChange of false.
        EXPECT_EQ(Ring().GetObject().ActiveSelf(), c.onlyOnChange);

        // Ring, look target and player are shared by all rows of the loop, so the first two are
        // reset by hand; the row's own objects are destroyed so that an old job cannot act on the
        // player in the next row.
        Ring().SetIsActive(false);
        movement->SetLookTarget(nullptr);
        scene.Destroy(made.job->GetObject());
        scene.Destroy(made.station->GetObject());
        scene.Destroy(made.jet->GetObject());
        Steps(1);
    }
}

TEST(IdleActionDataTest, EveryJobTakesOneToAHundredRounds) {
    const std::pair<std::string, std::string> jobs[] = {
        {"CleaningLeavesAction", R"("leafCount": 200, )"},  // rounds share the leaves
        {"WashingCarsAction", ""},
        {"PaintingWallAction", ""}};
    for (const auto& entry : jobs) {
        const std::string& job = entry.first;
        const std::string& more = entry.second;
        // Returns the loader's error, empty when the value is accepted. The extra text ends in a
        // comma because totalRound follows it: for leaves and 100 rounds the fields read
        // "leafCount": 200, "totalRound": 100, which is two leaves a round.
        const auto load = [&](const int rounds) {
            return Testing::LoadError(R"({"type": "Brightyard::Gameplay::Actions::)" + job +
                                      R"(", "fields": {)" + more + R"("totalRound": )" +
                                      std::to_string(rounds) + "}}");
        };
        EXPECT_EQ(load(1), "") << job;
        EXPECT_EQ(load(100), "") << job;
        for (const int rounds : {0, -2, 101}) {
            const std::string error = load(rounds);
            EXPECT_NE(error.find("field \"totalRound\""), std::string::npos) << job << error;
            EXPECT_NE(error.find("from 1 to 100, got the number " + std::to_string(rounds)),
                      std::string::npos)
                << job << error;
        }
    }
}

}  // namespace
}  // namespace Brightyard::Gameplay::Base
