/*
 * Runs the paint converter in a frame-stepped scene: water leaves the input stack and rides the
 * input path for the first half of the produce time, then paint rides the output path for the
 * second half and lands on the output stack. The tests lay out the yard with MakePaint while the
 * machine is still hidden, then build its area or call OnBuild, and step frames. ProduceTime
 * counts down from the level's duration, so with 4 s a reading of 3 means one second has passed.
 * Item pointers are taken from the stacks before the items move, and stay usable because the used
 * objects return to the pool.
 */
#include "Brightyard/Gameplay/Producers/PaintProducer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Brightyard/Gameplay/Item.h"
#include "ConverterYard.h"
#include "Engine/Math/Rotations.h"
#include "Engine/Platform/Log.h"

namespace Brightyard::Gameplay::Producers {
namespace {

using Definitions::ItemType;
using Engine::Math::Vector3;
using Testing::ExpectNear;

class PaintProducerTest : public Testing::ConverterYard<PaintProducer> {
protected:
    // Both paths are in the machine's local space. MakeYard has already stepped a frame, but the
    // machine is inactive until its area is built, so the fields set here are in place before it
    // first runs.
    PaintProducer& MakePaint(const Testing::LevelRecord& level, const int waters) {
        PaintProducer& paint = MakeYard(level, waters, ItemType::Water);
        paint.waterRotation = {0.0f, 45.0f, 0.0f};
        paint.waterScale = {0.6f, 0.6f, 0.6f};
        // 1 + 1 units long: the water is at the corner half-way through its ride.
        paint.inputBantPath = {{0.0f, 1.0f, -1.0f}, {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
        paint.paintRotation = {90.0f, 0.0f, 0.0f};
        paint.paintScale = {0.3f, 0.3f, 0.3f};
        paint.outputBantPath = {{1.0f, 0.5f, 0.0f}, {3.0f, 0.5f, 0.0f}};
        // Degrees per second: one second of mixing turns the mixer by 90.
        paint._mixerSpeed = 90.0f;
        // A child of the machine, so it is hidden and shown with it. The scene owns the object and
        // the fixture keeps a plain pointer.
        mixer = &scene.CreateObject("Mixer", &machine->GetTransform()).GetTransform();
        paint._mixerTransform = mixer;
        return paint;
    }

    Engine::Core::Transform* mixer = nullptr;
};

// With a duration of 4 s the water rides while ProduceTime falls from 4 to 2 and the paint while
// it falls from 2 to 0. Each path is 2 units long, so both items move at 1 unit per second.
TEST_F(PaintProducerTest, WaterRunsTheInputPathThenPaintRunsTheOutputPath) {
    PaintProducer& paint = MakePaint({4.0f, 5, 5, 0}, 3);
    const Item* water = input->Items()[2].Get();  // the top one goes first
    area->SetIsBuilded(true);
    Frame();
    ASSERT_EQ(input->Count(), 2);
    const Engine::Core::Transform& ride = water->GetTransform();
    EXPECT_EQ(ride.Parent(), &paint.GetTransform());
    ExpectNear(ride.LocalScale(), paint.waterScale);
    // The rotation is a world one. The machine itself is turned 90 about up, so a local yaw of 45
    // would show here as 135.
    EXPECT_LT(Engine::Math::Angle(ride.Rotation(), Engine::Math::Euler(paint.waterRotation)),
              0.01f);
    ExpectNear(ride.LocalPosition(), paint.inputBantPath[0], 0.05f);

    SecondsUntil([&] { return paint.ProduceTime() <= 3.0f; });
    ExpectNear(ride.LocalPosition(), paint.inputBantPath[1], 0.05f);  // the corner at 1 s
    // Stopping two frames before and two frames after the 2 s mark keeps the checks clear of the
    // exact frame in which water gives way to paint.
    SecondsUntil([&] { return paint.ProduceTime() <= 2.0f + 2 * kFrame; });
    EXPECT_EQ(paint.PaintItem(), nullptr);  // no paint before the water is in
    SecondsUntil([&] { return paint.ProduceTime() <= 2.0f - 2 * kFrame; });
    // The ride ended at the path's end, and the used water went back to the pool.
    ExpectNear(ride.Position(), paint.GetTransform().TransformPoint(paint.inputBantPath[2]));
    EXPECT_FALSE(water->GetObject().ActiveSelf());
    EXPECT_EQ(ride.Parent(), &pooler->GetTransform());
    const Item* made = paint.PaintItem();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->type, ItemType::Paint);
    EXPECT_EQ(made->GetTransform().Parent(), &paint.GetTransform());
    ExpectNear(made->GetTransform().LocalScale(), paint.paintScale);
    EXPECT_LT(Engine::Math::Angle(made->GetTransform().Rotation(),
                                  Engine::Math::Euler(paint.paintRotation)),
              0.01f);
    // A wider tolerance than for the water, as the paint has already been moving for a few frames.
    ExpectNear(made->GetTransform().LocalPosition(), paint.outputBantPath[0], 0.15f);

    SecondsUntil([&] { return paint.ProduceTime() <= 1.0f; });
    ExpectNear(made->GetTransform().LocalPosition(), {2.0f, 0.5f, 0.0f}, 0.05f);  // half-way

    SecondsUntil([&] { return output->Count() == 1; });
    // The same object that rode the belt is handed to the stack; no second item is created for it.
    EXPECT_EQ(output->Items()[0].Get(), made);
    EXPECT_EQ(made->GetTransform().Parent(), &output->GetTransform());
    // The next water started in the same frame.
    EXPECT_EQ(input->Count(), 1);
    // The countdown is back near 4, and there is no paint yet because the new cycle is still in
    // its water half.
    EXPECT_GT(paint.ProduceTime(), 4.0f - 2 * kFrame);
    EXPECT_EQ(paint.PaintItem(), nullptr);
    // What was left of the belt ride is cut off: the stack's pull settles it in its slot.
    Frames(90);
    ExpectNear(made->GetTransform().Position(), output->SlotWorldPosition(0), 0.01f);
}

// Water after water: each is back in the pool once it is in the mixer, so a long run never
// keeps more than the one on the belt out of the pool.
TEST_F(PaintProducerTest, UsedWaterGoesBackToThePoolEveryTime) {
    // Eight waters at 1 s each, with both limits at 10, so the output does not fill up and stop
    // the run.
    PaintProducer& paint = MakePaint({1.0f, 10, 10, 0}, 8);
    std::vector<const Engine::Core::Object*> waters;
    // Collected before the build, while the input stack still holds all of them.
    for (const auto& item : input->Items())
        waters.push_back(&item->GetObject());
    area->SetIsBuilded(true);
    int mostOut = 0;
    // Eight cycles need about 8 s; the ninth leaves room for the frames lost between them.
    for (int frame = 0; frame < 60 * 9; ++frame) {
        Frame();
        int out = 0;
        // Water waiting on the input stack is active too, so the parent is what tells a riding one
        // apart.
        for (const Engine::Core::Object* water : waters)
            out += water->ActiveSelf() && water->GetTransform().Parent() == &paint.GetTransform();
        mostOut = std::max(mostOut, out);
    }
    EXPECT_EQ(output->Count(), 8);
    // Exactly one: zero would mean that no water was seen on the belt at all.
    EXPECT_EQ(mostOut, 1);
    for (const Engine::Core::Object* water : waters)
        EXPECT_FALSE(water->ActiveSelf());
    // Without an input path the water is used at once.
    paint.inputBantPath.clear();
    Item* last = input->CreateItem(ItemType::Water);
    output->RemoveItem();
    // Two frames are far less than the 1 s cycle, so the water cannot have waited for the half-way
    // mark.
    Frames(2);
    EXPECT_FALSE(last->GetObject().ActiveSelf());
}

TEST_F(PaintProducerTest, TheMixerTurnsAboutItsOwnUpAxisOnlyWhilePaintIsMade) {
    PaintProducer& paint = MakePaint({4.0f, 5, 5, 0}, 1);
    // Tipped by 90, the mixer's own up no longer matches the machine's up, so turning about the
    // wrong axis would show.
    mixer->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    const Engine::Math::Quaternion tilted = mixer->LocalRotation();
    area->SetIsBuilded(true);
    Frame();
    SecondsUntil([&] { return paint.ProduceTime() <= 3.0f; });  // about a second of mixing
    // Taken from the real ProduceTime instead of a flat second, so the overshoot of the last frame
    // does not count as an error. At 3.0 left it gives (4 - 3) * 90 = 90 degrees.
    const float degrees = (4.0f - paint.ProduceTime()) * paint._mixerSpeed;
    // The turn is multiplied on the right, which applies it in the mixer's own tilted frame; on
    // the left it would be about the parent's up.
    const Engine::Math::Quaternion turned =
        tilted * Engine::Math::AngleAxis(degrees, Engine::Math::Up);
    EXPECT_LT(Engine::Math::Angle(mixer->LocalRotation(), turned), 0.05f);

    SecondsUntil([&] { return output->Count() == 1; });
    const Engine::Math::Quaternion idle = mixer->LocalRotation();
    Frames(30);  // no water left: the mixer stands
    EXPECT_LT(Engine::Math::Angle(mixer->LocalRotation(), idle), 1e-3f);
}

// MakeYard creates both stacks with a limit of 0, so the 3 and the 2 can come only from the level
// record.
TEST_F(PaintProducerTest, TheInputTileShowsTheWaterIconAndStackLimitsComeFromTheLevel) {
    MakePaint({4.0f, 3, 2, 0}, 0);
    area->SetIsBuilded(true);
    Frame();
    EXPECT_EQ(input->ManualIcon(), waterIcon);
    EXPECT_EQ(input->Limit(), 3);
    EXPECT_EQ(output->Limit(), 2);
}

// Room for one paint and water for three: after 2 s one cycle has run, two waters wait and the
// countdown rests at or below zero. Taking the paint away lets the next cycle start within one
// frame, close to its full 1 s.
TEST_F(PaintProducerTest, AFullOutputStopsProductionUntilAnItemIsTaken) {
    PaintProducer& paint = MakePaint({1.0f, 5, 1, 0}, 3);
    area->SetIsBuilded(true);
    Seconds(2.0f);
    EXPECT_EQ(output->Count(), 1);
    EXPECT_EQ(input->Count(), 2);
    EXPECT_LE(paint.ProduceTime(), 0.0f);
    output->RemoveItem();
    Frame();
    EXPECT_GT(paint.ProduceTime(), 0.9f);
}

// SetIsBuilded stands for a restored build and stays silent, while OnBuild(true) is the build in
// play that reports progress.
TEST_F(PaintProducerTest, OnlyABuildInPlayIsAnnouncedAndTheCameraOnlyWithWallPainting) {
    PaintProducer& paint = MakePaint({1.0f, 4, 4, 0}, 0);
    EXPECT_FALSE(paint.CanTakeItems());
    batteryArea->SetIsBuilded(true);
    EXPECT_TRUE(paint.CanTakeItems());
    area->SetIsBuilded(true);  // from saved progress
    EXPECT_TRUE(ProgressionNames().empty());

    Models::LevelInfo noWall = AllJobs();
    noWall.isWallPaintingEnabled = false;
    // The level is swapped before OnBuild, which reads it to decide whether the camera has a wall
    // to show.
    manager->levels = {noWall};
    paint.OnBuild(true);
    EXPECT_EQ(ProgressionNames(), (std::vector<std::string>{"paint_producer"}));
    EXPECT_EQ(camera->ShowTargetTransform(), nullptr);

    manager->levels = {AllJobs()};
    paint.OnBuild(true);
    EXPECT_EQ(camera->ShowTargetTransform(), &wall->GetTransform());
}

TEST_F(PaintProducerTest, BeltsWithoutPointsAreReportedAndDoNotStopProduction) {
    // Opened before the build, because the error is logged while the machine is being built and
    // not in a later frame.
    Engine::Platform::LogCapture log;
    PaintProducer& paint = MakePaint({1.0f, 5, 5, 0}, 1);
    paint.inputBantPath.clear();
    paint.outputBantPath.clear();
    area->SetIsBuilded(true);
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "belt path"));
    Seconds(1.5f);
    // An assertion that ends the test, since the next line would index an empty stack.
    ASSERT_EQ(output->Count(), 1);
    EXPECT_EQ(output->Items()[0]->type, ItemType::Paint);
}

}  // namespace
}  // namespace Brightyard::Gameplay::Producers
