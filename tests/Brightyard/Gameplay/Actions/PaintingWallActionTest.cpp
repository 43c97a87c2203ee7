// Wall painting: progress by time, 1 / totalRound a round, the wall painted 0.3 s before the
// last round is spent, the player turned to the wall and kept from turning, the gauge, restores.
#include "Brightyard/Gameplay/Actions/PaintingWallAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Brightyard/Gameplay/JobFixture.h"
#include "Brightyard/Gameplay/PaintingObject.h"
#include "Engine/Data/Assets.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Math/Scalar.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Rendering/MeshRenderer.h"

namespace Brightyard::Gameplay::Actions {
namespace {

using Definitions::ItemType;

// Used both as the surface's paint and as the expected pixel, so it must survive the trip through
// ToColor and back to bytes unchanged.
const Engine::Math::Rgba8 kPaint{238, 95, 160, 255};

// MakeWall has to run first, since the other helpers and the tests go through job and station,
// which are null until then. Tests of a fresh job go on with Begin; the restore test calls
// Initialize itself with saved values.
class PaintingWallActionTest : public Testing::JobFixture {
protected:
    // paintTime 10 and three rounds; a station of 2 paint; the wall's surface with the shipped
    // picture; the spray hidden until carried.
    PaintingWallAction& MakeWall() {
        Engine::Core::Scene::Batch batch(scene);
        station = &MakeStation(ItemType::Paint, 2);
        job = &MakeJob<PaintingWallAction>(*station);
        job->paintTime = 10.0f;
        job->totalRound = 3;
        job->progressBar = &scene.CreateObject("JobRing").AttachComponent<UI::CircleProgress>();
        Engine::Core::Object& spray = scene.CreateObject("Spray");
        job->actionItemParticleSystem = &spray.AttachComponent<Engine::Particles::ParticleSystem>();
        spray.SetActive(false);
        Engine::Core::Object& face = scene.CreateObject("Face");
        auto& surface = face.AttachComponent<PaintingObject>();
        surface.mainRenderer = &face.AttachComponent<Engine::Rendering::MeshRenderer>();
        surface.paintColor = Engine::Math::ToColor(kPaint);
        std::string error;
        surface.dirtyTexture = Engine::Data::Assets::Load<Engine::Rendering::Texture>(
            "textures/wall_dirty.png", error);
        job->paintingObject = &surface;
        return *job;
    }
    // The player enters only after Initialize, so no painting time runs before the job has its
    // starting state.
    void Begin() {
        Steps(1);
        job->Initialize();
        StandIn(static_cast<Base::IdleAction&>(*job));
    }
    // Compares exact bytes. all_of is also true for an empty picture; the EXPECT_FALSE after the
    // first two rounds rules that case out.
    bool AllPainted() const {
        const std::vector<Engine::Math::Rgba8> pixels = job->paintingObject->GetCurrentColors32();
        return std::all_of(pixels.begin(), pixels.end(),
                           [](const Engine::Math::Rgba8& c) { return c == kPaint; });
    }
    float Yaw() const { return Engine::Math::EulerAngles(player->GetTransform().Rotation()).y; }

    Base::IdleActionItem* station = nullptr;
    PaintingWallAction* job = nullptr;
};

// A round of 10 s adds a third, so two full rounds bring the progress to 0.667. The third needs
// only 0.99 - 0.667 = 0.323 more, which takes 0.323 x 30 = 9.7 s.
TEST_F(PaintingWallActionTest, ThreeRoundsPaintTheWallJustBeforeTheLastOneIsSpent) {
    PaintingWallAction& wall = MakeWall();
    Begin();
    EXPECT_EQ(wall.TotalObjective(), 1);
    for (int round = 1; round <= 2; ++round) {
        Fill(*station);
        // Filling the station does not start the spraying at once. Waiting for the item to be in
        // hand first keeps that delay out of the measured round.
        SecondsUntil([&] { return wall.IsCarryingItem(); });
        const float spent = SecondsUntil([&] { return !station->IsReady(); });
        EXPECT_NEAR(spent, 10.0f, 0.05f) << "round " << round;
        EXPECT_NEAR(wall.progressBar->Progress(), round / 3.0f, 0.01f) << "round " << round;
        EXPECT_TRUE(wall.progressBar->GetObject().ActiveSelf());
        // The picture must not be whole at a third or at two thirds; full paint comes with the
        // finish.
        EXPECT_FALSE(AllPainted());
    }
    Fill(*station);
    SecondsUntil([&] { return wall.IsCarryingItem(); });
    // 0.99 comes 0.01 x 10 x 3 = 0.3 s early.
    const float last = SecondsUntil([&] { return wall.IsFinished(); });
    EXPECT_NEAR(last, 9.7f, 0.05f);
    EXPECT_TRUE(wall.IsPainted());
    EXPECT_FALSE(wall.progressBar->GetObject().ActiveSelf());
    EXPECT_TRUE(AllPainted());
    Steps(1);
    EXPECT_FALSE(wall.IsCarryingItem());
    EXPECT_TRUE(station->IsReady());  // the unspent rest stays in the station
    EXPECT_FALSE(TileShown(*station));
    // Two more seconds in the volume with a station that is still ready would bring out a second
    // event if the finished job went on reporting.
    Seconds(2.0f);
    const std::vector<std::string> sent = ProgressionNames();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "painting_walls"), 1);
}

TEST_F(PaintingWallActionTest, SprayingTurnsThePlayerToTheWallAndHoldsItThereUntilItLeaves) {
    PaintingWallAction& wall = MakeWall();
    Begin();
    // The wall lies at a yaw of 15. From 200 the difference is 15 - 200 = -185, which wraps to
    // +175, so the shorter way round is upward through 360 and the yaw must grow first.
    player->GetTransform().SetRotation(Engine::Math::Euler({0, 200, 0}));
    Fill(*station);
    SecondsUntil([&] { return wall.IsCarryingItem(); });
    EXPECT_TRUE(wall.actionItemParticleSystem->GetObject().ActiveSelf());
    EXPECT_EQ(agent->angularSpeed, 0.0f);  // no turning while walking
    Steps(3);
    const float turning = Yaw();
    EXPECT_GT(Engine::Math::Scalar::DeltaAngle(200.0f, turning), 0.0f);  // on its way
    // Still more than 10 degrees off after three steps, so the turn is gradual and not a snap.
    EXPECT_GT(std::abs(Engine::Math::Scalar::DeltaAngle(turning, 15.0f)), 10.0f);
    Seconds(2.5f);
    EXPECT_NEAR(Engine::Math::Scalar::DeltaAngle(Yaw(), 15.0f), 0.0f, 0.5f);
    // The gauge: the share of the round's paint time left.
    EXPECT_NEAR(Ring().Progress(), wall.Time() / 10.0f, 1e-5f);
    // About 2.5 s of the 10 are gone by now, which leaves a share near 0.75. The bound shows that
    // the gauge really runs down and does not just agree with a clock that stands still.
    EXPECT_LT(Ring().Progress(), 0.8f);

    // Leaving in the middle of a round has to undo both effects of spraying: the agent's turning
    // speed comes back and the spray is hidden.
    wall.Leave(player->GetObject());
    EXPECT_EQ(agent->angularSpeed, Controls::PlayerMovement::kUnlimitedTurn);
    EXPECT_FALSE(wall.actionItemParticleSystem->GetObject().ActiveSelf());
}

TEST_F(PaintingWallActionTest, ARestoreShowsTheSavedShareAndAPaintedWallWhole) {
    PaintingWallAction& wall = MakeWall();
    Steps(1);
    // The saved picture needs one color for each pixel of the surface, so the count is taken from
    // the surface itself. The flat color differs from kPaint, so a restore that repainted the wall
    // would show.
    const size_t pixels = wall.paintingObject->GetCurrentColors32().size();
    const std::vector<Engine::Math::Rgba8> saved(pixels, {1, 2, 3, 255});
    // The set-up puts the saved picture in place, then restores the job.
    ASSERT_TRUE(wall.paintingObject->SetCurrentColors32(saved));
    // The arguments are the share painted, the round and the completed count. With 0 of 1
    // completed the job stays open and the saved pixels must be left as they are.
    wall.Initialize(0.5f, 2, 0);
    EXPECT_EQ(wall.TotalObjective(), 1);
    EXPECT_EQ(wall.CurrentRound(), 2);
    EXPECT_FALSE(wall.IsFinished());
    EXPECT_FLOAT_EQ(wall.PaintProgress(), 0.5f);
    EXPECT_FLOAT_EQ(wall.progressBar->Progress(), 0.5f);
    EXPECT_TRUE(wall.progressBar->GetObject().ActiveSelf());
    EXPECT_EQ(wall.paintingObject->GetCurrentColors32(), saved);

    // The same job restored as completed. The surface still holds the saved picture at this point,
    // so the full paint checked below comes from this call.
    wall.Initialize(1.0f, 3, 1);
    EXPECT_TRUE(wall.IsFinished());
    EXPECT_FALSE(wall.progressBar->GetObject().ActiveSelf());
    EXPECT_TRUE(AllPainted());
}

// A case with an empty field and message must load. The others must fail on the named field with
// the given range, whose lower end of 0.1 shuts out zero and negative times.
TEST(PaintingWallActionDataTest, ARoundOfNoSprayingTimeDoesNotLoad) {
    Testing::ExpectFieldCases("Brightyard::Gameplay::Actions::PaintingWallAction",
                              {
                                  {R"({"paintTime": 8})", "", ""},
                                  {R"({"paintTime": 0})", "paintTime", "from 0.1 to 600"},
                                  {R"({"paintTime": -1})", "paintTime", "from 0.1 to 600"},
                              });
}

}  // namespace
}  // namespace Brightyard::Gameplay::Actions
