/*
 * Paints a quad wall both by direct Paint() calls and by spray jets, then compares the resulting
 * pixels, the return values and the texture's upload count. MakeWall() builds the wall, Painted()
 * counts the pixels that equal the paint colour, and ApplyCount() tells how often the texture was
 * uploaded. A fresh wall has already been uploaded once, so expected counts start from 1. The
 * spray test also needs frames to run, because its hits arrive over time and are painted in
 * batches.
 */
#include "Brightyard/Gameplay/PaintingObject.h"

#include <gtest/gtest.h>

#include "Engine/Platform/Log.h"
#include "SurfaceFixture.h"

namespace Brightyard::Gameplay {
namespace {

using Engine::Math::Rgba8;
using Engine::Math::Vector2;
using Engine::Math::Vector3;
using Testing::CountWhere;
using Testing::Picture;

const Rgba8 kPaint{230, 60, 140, 255};

class PaintingObjectTest : public Testing::SurfaceFixture {
protected:
    // A 4 x 2 wall facing -z at z = 0, texture coordinate ((x + 2) / 4, (y + 1) / 2) at (x, y).
    PaintingObject& MakeWall(const int width = 256, const int height = 128) {
        // The tests read CurrentTexture() straight after this call with no frame in between, so
        // the wall's fields are filled in by the callback and not on the returned object.
        return MakeSurface<PaintingObject>("Quad", Vector3{0.0f}, Vector3{4.0f, 2.0f, 1.0f},
                                           [&](PaintingObject& wall) {
                                               wall.mainRenderer = renderer;
                                               wall.paintColor = Engine::Math::ToColor(kPaint);
                                               wall.dirtyTexture = Picture(width, height, 10);
                                           });
    }
    // Counts exact matches with kPaint, so a pixel blended towards the paint colour would not be
    // counted.
    static int Painted(const PaintingObject& wall) {
        return CountWhere(wall.GetCurrentColors32(), wall.CurrentTexture()->Width(),
                          [](int, int, const Rgba8& c) { return c == kPaint; });
    }
};

TEST_F(PaintingObjectTest, StartsAsItsUnpaintedPictureOnTheRenderersOwnMaterial) {
    PaintingObject& wall = MakeWall();
    ASSERT_TRUE(wall.CurrentTexture());
    EXPECT_EQ(wall.GetCurrentColors32(), wall.dirtyTexture->GetPixels32());
    EXPECT_EQ(wall.CurrentTexture()->ApplyCount(), 1);
    EXPECT_EQ(renderer->GetMaterial().mainTexture, wall.CurrentTexture());
    // The shared material must stay without a texture, otherwise painting one wall would show on
    // whatever else uses that material.
    EXPECT_FALSE(sharedMaterial->mainTexture);
}

TEST_F(PaintingObjectTest, HitAtTheCornerPaintsTheQuarterDiscInsideThePicture) {
    PaintingObject& wall = MakeWall();
    EXPECT_TRUE(wall.Paint(Vector2{0.0f, 0.0f}, 16, true));
    const auto colors = wall.GetCurrentColors32();
    // The quarter holds 183 pixels off the axes, 16 on each axis and the centre: 183 + 32 + 1 =
    // 216.
    EXPECT_EQ(Painted(wall), 216);  // x >= 0 and y >= 0 of the 797-pixel disc, axes included
    // Counts the pixels where being painted and lying in the disc agree. Only a total equal to the
    // whole picture proves both that the disc is full and that nothing outside it was touched,
    // such as paint wrapping round to the opposite edge.
    EXPECT_EQ(CountWhere(colors, 256,
                         [](int x, int y, const Rgba8& c) {
                             return (c == kPaint) == (x * x + y * y <= 16 * 16);
                         }),
              256 * 128);
    EXPECT_EQ(wall.CurrentTexture()->GetPixel32(0, 0), kPaint);
    EXPECT_EQ(wall.CurrentTexture()->ApplyCount(), 2);
}

TEST_F(PaintingObjectTest, RadiusZeroPaintsTheCentreAndANegativeRadiusNothing) {
    PaintingObject& wall = MakeWall();
    // A call that changes nothing returns false and must not upload, which is why the count is
    // still 1 two lines on.
    EXPECT_FALSE(wall.Paint(Vector2{0.5f, 0.5f}, -3, true));
    EXPECT_EQ(Painted(wall), 0);
    EXPECT_EQ(wall.CurrentTexture()->ApplyCount(), 1);
    EXPECT_TRUE(wall.Paint(Vector2{0.5f, 0.5f}, 0, true));
    EXPECT_EQ(Painted(wall), 1);
    // The coordinate (0.5, 0.5) on a 256 x 128 picture is pixel (128, 64).
    EXPECT_EQ(wall.CurrentTexture()->GetPixel32(128, 64), kPaint);
    EXPECT_FALSE(wall.Paint(Vector2{0.5f, 0.5f}, 0, true));
    EXPECT_EQ(wall.CurrentTexture()->ApplyCount(), 2);
}

TEST_F(PaintingObjectTest, MakePaintedCoversTheWallAndMakeDirtyBringsTheOldPictureBack) {
    PaintingObject& wall = MakeWall(32, 16);
    wall.Paint(Vector2{0.5f, 0.5f}, 4, true);
    // Taken after the first spot so that the checks below count only the uploads made by
    // MakePainted() and MakeDirty(), one each.
    const int uploads = wall.CurrentTexture()->ApplyCount();
    wall.MakePainted();
    EXPECT_EQ(Painted(wall), 32 * 16);
    EXPECT_EQ(wall.CurrentTexture()->ApplyCount(), uploads + 1);
    wall.MakeDirty();
    EXPECT_EQ(wall.GetCurrentColors32(), wall.dirtyTexture->GetPixels32());
    EXPECT_EQ(wall.CurrentTexture()->ApplyCount(), uploads + 2);
    // MakeDirty() restores the colours but keeps the record of which pixels were painted. The same
    // disc therefore has nothing new to paint, even though it looks unpainted again.
    EXPECT_FALSE(wall.Paint(Vector2{0.5f, 0.5f}, 4, true));  // painted once already
    EXPECT_TRUE(wall.PaintInfoAt(16, 8).isPainted);
    // Pixel (0, 0) is far outside the radius 4 disc around (16, 8). MakePainted() covered it too,
    // yet did not mark it as painted.
    EXPECT_FALSE(wall.PaintInfoAt(0, 0).isPainted);
    EXPECT_EQ(Engine::Math::ToRgba8(wall.PaintInfoAt(0, 0).color), kPaint);
}

TEST_F(PaintingObjectTest, SavedColoursRoundTripAndTheWrongLengthIsRefused) {
    PaintingObject& wall = MakeWall(32, 16);
    const auto fresh = wall.GetCurrentColors32();
    wall.Paint(Vector2{0.3f, 0.6f}, 5, true);
    const auto sprayed = wall.GetCurrentColors32();
    // Puts the old picture back first; without this the wall would already show the sprayed
    // colours and the restore would prove nothing.
    wall.MakeDirty();
    EXPECT_TRUE(wall.SetCurrentColors32(sprayed));
    EXPECT_EQ(wall.GetCurrentColors32(), sprayed);
    EXPECT_TRUE(wall.SetCurrentColors32(fresh));
    EXPECT_EQ(wall.GetCurrentColors32(), fresh);
    Engine::Platform::LogCapture log;
    // A picture of 32 x 16 needs 512 colours. Seven are refused as a whole, leaving the current
    // picture as it was.
    EXPECT_FALSE(wall.SetCurrentColors32(std::vector<Rgba8>(7, kPaint)));
    EXPECT_EQ(wall.GetCurrentColors32(), fresh);
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error,
                             "7 saved colours for a picture of 32 x 16"));
}

// The spray's hits are read one unit along world +z, straight into a wall facing -z.
TEST_F(PaintingObjectTest, SprayHitsPaintWhereTheyLandUploadingOncePerFrame) {
    PaintingObject& wall = MakeWall();
    Frames(1);
    auto& spray = MakeJet(Vector3{1.0f, 0.5f, -4.0f});  // lands on (0.75, 0.75): pixel (192, 96)
    // Three drops land on the same spot, so the result is one disc of 797 pixels and a single
    // upload on top of the initial one.
    spray.Emit(3);
    UntilLanded(spray);
    EXPECT_EQ(wall.CurrentTexture()->ApplyCount(), 2);
    EXPECT_EQ(Painted(wall), 797);
    EXPECT_EQ(CountWhere(wall.GetCurrentColors32(), 256,
                         [](int x, int y, const Rgba8& c) {
                             return c == kPaint &&
                                    (x - 192) * (x - 192) + (y - 96) * (y - 96) <= 16 * 16;
                         }),
              797);
    // Two spots in one frame: one upload for the batch.
    auto& second = MakeJet(Vector3{-1.0f, -0.5f, -4.0f});  // pixel (64, 32)
    spray.Emit(1);
    second.Emit(1);
    // Only the first jet to strike is read; move it over the second spot instead.
    spray.GetTransform().SetPosition(Vector3{-1.0f, -0.5f, -4.0f});
    // The first jet now aims at (-1, -0.5), which maps to (0.25, 0.25) and so to pixel (64, 32).
    // That disc lies wholly inside the picture and clear of the one at (192, 96), so the painted
    // total is exactly two discs.
    spray.Emit(1);
    UntilLanded(spray);
    UntilLanded(second);
    EXPECT_EQ(wall.CurrentTexture()->ApplyCount(), 3);
    EXPECT_EQ(wall.CurrentTexture()->GetPixel32(64, 32), kPaint);
    EXPECT_EQ(Painted(wall), 2 * 797);
}

}  // namespace
}  // namespace Brightyard::Gameplay
