// The tool station: fuel intake from a standing player, the round starting at the last landing,
// and the station emptied by its job.
#include "Brightyard/Gameplay/Base/IdleActionItem.h"

#include <gtest/gtest.h>

#include "Brightyard/Gameplay/JobFixture.h"

namespace Brightyard::Gameplay::Base {
namespace {

using Definitions::ItemType;

class IdleActionItemTest : public Testing::JobFixture {
protected:
    // A station of `count` items of `fuel` whose job has 10 units to do.
    IdleActionItem& MakeStationWithJob(const ItemType fuel, const int count) {
        Engine::Core::Scene::Batch batch(scene);
        IdleActionItem& made = MakeStation(fuel, count, {3, 0, 0});
        job = &MakeJob<Testing::RecordingJob>(made);
        return made;
    }
    // As the level set-up does: the job lays out its work before the station starts (a job of
    // nothing to do is finished, and its station would ask for nothing).
    void Begin() {
        job->Begin(10);
        Steps(1);  // started: the tile binds
    }
    int Carried(const ItemType kind) const { return player->inventory->GetCountByType(kind); }

    Testing::RecordingJob* job = nullptr;
};

TEST_F(IdleActionItemTest, TakesOneItemPerCountdownAndStartsTheRoundWhenTheLastLands) {
    IdleActionItem& station = MakeStationWithJob(ItemType::Battery, 3);
    Begin();
    EXPECT_EQ(TileText(station), "0/3");
    // Five batteries for a station of three: the two left over show that the intake stops at the
    // station's count, not at an empty hand.
    Carry(ItemType::Battery, 5);
    StandIn(station);
    std::vector<int> takes;
    int lastTake = 0, roundStart = 0;
    // 0.3 is a marker. The ring must keep it while items are still landing, and only the start of
    // the round moves it to 1.
    Ring().SetProgress(0.3f);
    for (int step = 1; step <= 60 && !roundStart; ++step) {
        // The busy count rises when an item is taken, not when it lands, so comparing it around a
        // single step gives the step of each take.
        const int before = station.BusyItemCount();
        Steps(1);
        if (station.BusyItemCount() != before) takes.push_back(lastTake = step);
        if (job->CurrentRound() == 1) {
            roundStart = step;
        } else {
            // Until the last one lands the round has not begun.
            EXPECT_TRUE(TileShown(station)) << "step " << step;
            EXPECT_FLOAT_EQ(Ring().Progress(), 0.3f) << "step " << step;
            EXPECT_FALSE(station.IsReady()) << "step " << step;
        }
    }
    // 0.05 s countdowns in 0.02 s steps: a take every third step, three and no more.
    EXPECT_EQ(takes, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(Carried(ItemType::Battery), 2);
    // Time from the last take to the round's start. A last take at step 9 and a start at step 34
    // would give 25 * 0.02 = 0.5 s.
    const float flight = static_cast<float>(roundStart - lastTake) * 0.02f;
    EXPECT_GE(flight, 0.48f);
    EXPECT_LE(flight, 0.54f);
    EXPECT_TRUE(station.IsReady());
    EXPECT_EQ(station.itemRequirement->completed, 3);
    EXPECT_FALSE(TileShown(station));
    EXPECT_FLOAT_EQ(Ring().Progress(), 1.0f);
    Steps(60);
    EXPECT_EQ(Carried(ItemType::Battery), 2);  // a full station takes nothing more
    EXPECT_EQ(job->CurrentRound(), 1);
    // Every delivered item went back to the pool: only the carried ones are out.
    int out = 0;
    // Each active battery adds 1, so a delivered one left active would push the sum above the two
    // still carried.
    for (const Engine::Core::Object* battery : pooler->QueueOf("Battery"))
        out += battery->ActiveSelf();
    EXPECT_EQ(out, 2);
}

TEST_F(IdleActionItemTest, SteeringStopsTheIntakeAndItsCountdownUntilThePlayerStandsAgain) {
    IdleActionItem& station = MakeStationWithJob(ItemType::Battery, 3);
    Begin();
    Carry(ItemType::Battery, 3);
    StandIn(station);
    // Three steps cover one 0.05 s countdown, so exactly one item is in before the player steers
    // away.
    Steps(3);
    ASSERT_EQ(station.BusyItemCount(), 1);
    Steer(true);
    const float countdown = station.Time();
    // Forty steps are 0.8 s, enough for many countdowns. The unchanged time shows that steering
    // freezes the countdown where it was, neither running it down nor refilling it.
    Steps(40);
    EXPECT_EQ(station.BusyItemCount(), 1);
    EXPECT_FLOAT_EQ(station.Time(), countdown);
    Steer(false);
    // The two missing takes need about 0.12 s and the last flight about 0.5 s, so 0.8 s is enough
    // for the station to become ready.
    Steps(40);
    EXPECT_EQ(station.BusyItemCount(), 3);
    EXPECT_TRUE(station.IsReady());
}

TEST_F(IdleActionItemTest, TakesNothingUntilTheMachineMakingItsFuelIsBuilt) {
    struct Case {
        ItemType fuel;
        BuildArea* area;
    };
    // Each fuel is paired with the area that gates it; only that area is switched off and on in
    // the loop.
    const Case cases[] = {{ItemType::Battery, batteryArea},
                          {ItemType::Water, waterArea},
                          {ItemType::Paint, paintArea}};
    for (const Case& c : cases) {
        IdleActionItem& station = MakeStationWithJob(c.fuel, 2);
        Begin();
        Carry(c.fuel, 2);
        auto& stander = StandIn(station);
        c.area->SetIsBuilded(false);
        Steps(30);
        EXPECT_EQ(station.BusyItemCount(), 0) << static_cast<int>(c.fuel);
        // After 30 steps the countdown still reads its full 0.05 s, so waiting for the machine
        // saves up no time towards the first take.
        EXPECT_FLOAT_EQ(station.Time(), 0.05f);
        c.area->SetIsBuilded(true);
        // Six steps are two full countdowns of three steps each. The items count as busy while
        // still in flight, so both are seen already.
        Steps(6);
        EXPECT_EQ(station.BusyItemCount(), 2);
        scene.Destroy(stander.GetObject());
        scene.Destroy(station.GetObject());
        Steps(30);
    }
}

TEST_F(IdleActionItemTest, TakesOnlyItsOwnFuelAndNothingForAFinishedJob) {
    IdleActionItem& station = MakeStationWithJob(ItemType::Water, 2);
    Begin();
    Carry(ItemType::Battery, 3);
    StandIn(station);
    Steps(20);
    EXPECT_EQ(station.BusyItemCount(), 0);
    // The right fuel arrives, but the job is finished before another step runs, so only the
    // finished job can be what holds the intake back.
    Carry(ItemType::Water, 2);
    job->SetCompletedObjective(10);  // finished
    Steps(20);
    EXPECT_EQ(station.BusyItemCount(), 0);
    EXPECT_EQ(Carried(ItemType::Water), 2);
}

TEST_F(IdleActionItemTest, ClearShowsTheTileAgainUnlessTheJobIsFinished) {
    IdleActionItem& station = MakeStationWithJob(ItemType::Battery, 2);
    Begin();
    Fill(station);
    ASSERT_FALSE(TileShown(station));
    // With the job unfinished, emptying the station resets both counts and brings the tile back,
    // ready for another round.
    station.Clear();
    EXPECT_FALSE(station.IsReady());
    EXPECT_EQ(station.itemRequirement->completed, 0);
    EXPECT_EQ(station.BusyItemCount(), 0);
    EXPECT_TRUE(TileShown(station));
    EXPECT_EQ(TileText(station), "0/2");
    Fill(station);
    // Begin asked for 10 units, so 10 completed finishes the job. The same Clear must now leave
    // the tile hidden.
    job->SetCompletedObjective(10);
    station.Clear();
    EXPECT_FALSE(TileShown(station));
}

TEST_F(IdleActionItemTest, AStationRestoredFullStartsReadyWithItsTileHidden) {
    IdleActionItem* station = nullptr;
    {
        // The block closes the batch before Begin steps the scene, so the restored requirement is
        // already in place when the station starts.
        Engine::Core::Scene::Batch batch(scene);
        station = &MakeStation(ItemType::Battery, 3, {3, 0, 0});
        job = &MakeJob<Testing::RecordingJob>(*station);
        // What the level set-up does before the station starts.
        auto restored = std::make_shared<Models::ItemRequirement>();
        restored->type = ItemType::Battery;
        restored->count = 3;
        restored->completed = 3;
        station->itemRequirement = restored;
    }
    Begin();
    EXPECT_TRUE(station->IsReady());
    // Nobody carried anything in: the busy count has to come from the restored `completed` value.
    EXPECT_EQ(station->BusyItemCount(), 3);
    EXPECT_FALSE(TileShown(*station));
    EXPECT_EQ(TileText(*station), "3/3");
}

// A job finished before the quit: its station, restored empty as the finish left it, asks
// for nothing and takes nothing.
TEST_F(IdleActionItemTest, AStationOfAJobRestoredFinishedStartsWithItsTileHidden) {
    IdleActionItem* station = nullptr;
    {
        Engine::Core::Scene::Batch batch(scene);
        station = &MakeStation(ItemType::Battery, 3, {3, 0, 0});
        job = &MakeJob<Testing::RecordingJob>(*station);
    }
    job->SetCompletedObjective(10);
    Begin();
    ASSERT_TRUE(job->IsFinished());
    EXPECT_FALSE(TileShown(*station));
    Carry(ItemType::Battery, 3);
    StandIn(*station);
    Steps(30);
    EXPECT_EQ(station->BusyItemCount(), 0);
    EXPECT_EQ(Carried(ItemType::Battery), 3);
}

TEST(IdleActionItemDataTest, ARoundOfNoItemsOrTooManyDoesNotLoad) {
    struct Case {
        const char* fields;
        const char* why;  // empty: it loads
    };
    // The accepted range is checked just outside both ends. Leaving the field out gives a count of
    // 0, so it fails with the same message as an explicit 0.
    const Case cases[] = {
        {R"({"itemRequirement": {"type": "Water", "count": 3}})", ""},
        {R"({"itemRequirement": {"type": "Water", "count": 0}})", "1 to 50 items, not 0"},
        {R"({"itemRequirement": {"type": "Water", "count": 51}})", "1 to 50 items, not 51"},
        {R"({})", "1 to 50 items, not 0"},
    };
    for (const Case& c : cases) {
        const std::string error = Testing::LoadError(
            R"({"type": "Brightyard::Gameplay::Base::IdleActionItem", "fields": )" +
            std::string(c.fields) + "}");
        if (*c.why == '\0') {
            EXPECT_EQ(error, "") << c.fields;
        } else {
            // The message must name the field as well as the range and the rejected count, so that
            // a data mistake can be found from the text alone.
            EXPECT_NE(error.find("field \"itemRequirement\""), std::string::npos) << error;
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace Brightyard::Gameplay::Base
