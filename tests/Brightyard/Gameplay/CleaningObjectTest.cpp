#include "Brightyard/Gameplay/CleaningObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "Engine/Data/Assets.h"
#include "Engine/Data/SceneFiles.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/ImageFile.h"
#include "SurfaceFixture.h"

namespace Brightyard::Gameplay {
namespace {

using Engine::Math::Rgba8;
using Engine::Math::Vector2;
using Engine::Math::Vector3;
using Testing::CountWhere;
using Testing::Picture;

constexpr std::uint8_t kDirty = 10, kClean = 200;

class CleaningObjectTest : public Testing::SurfaceFixture {
protected:
    // A 4 x 4 x 4 box at the origin whose -z face (texture coordinate (x + 2, y + 2) / 4 at
    // world (x, y, -2)) faces the jets.
    CleaningObject& MakeCar(const int width = 256, const int height = 256) {
        return MakeSurface<CleaningObject>("Box", Vector3{0.0f}, Vector3{4.0f},
                                           [&](CleaningObject& car) {
                                               car.carRenderer = renderer;
                                               car.dirtyTexture = Picture(width, height, kDirty);
                                               car.cleanTexture = Picture(width, height, kClean);
                                           });
    }
    static int Washed(const CleaningObject& car) {
        return CountWhere(car.GetCurrentColors32(), car.CurrentTexture()->Width(),
                          [](int, int, const Rgba8& c) { return c.b == kClean; });
    }
};

TEST_F(CleaningObjectTest, StartsAsItsDirtyPictureOnTheRenderersOwnMaterialUploaded) {
    CleaningObject& car = MakeCar(64, 32);
    const auto& texture = car.CurrentTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 32);
    EXPECT_EQ(texture->GetPixels32(), car.dirtyTexture->GetPixels32());
    EXPECT_NE(texture, car.dirtyTexture);  // a copy: brushing never touches the asset
    EXPECT_EQ(texture->ApplyCount(), 1);
    EXPECT_TRUE(renderer->HasInstance());
    EXPECT_EQ(renderer->GetMaterial().mainTexture, texture);
    EXPECT_FALSE(sharedMaterial->mainTexture);  // other bodies sharing the material keep theirs
}

TEST_F(CleaningObjectTest, HitInTheMiddleWashesTheRadius48DiscAndUploadsOnce) {
    CleaningObject& car = MakeCar();
    const int uploads = car.CurrentTexture()->ApplyCount();
    EXPECT_TRUE(car.Clean(Vector2{0.5f, 0.5f}, 48, true));
    EXPECT_EQ(car.CurrentTexture()->ApplyCount(), uploads + 1);
    const auto colors = car.GetCurrentColors32();
    // Exactly the pixels within 48 of (128, 128) show the clean picture, each its own pixel.
    const int inside = CountWhere(colors, 256, [](int x, int y, const Rgba8& c) {
        const bool near = (x - 128) * (x - 128) + (y - 128) * (y - 128) <= 48 * 48;
        return c == Rgba8(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                          near ? kClean : kDirty);
    });
    EXPECT_EQ(inside, 256 * 256);
    EXPECT_EQ(Washed(car), 7213);

    // The same hit again finds every pixel washed: nothing changes, nothing is uploaded.
    EXPECT_FALSE(car.Clean(Vector2{0.5f, 0.5f}, 48, true));
    EXPECT_EQ(car.CurrentTexture()->ApplyCount(), uploads + 1);
    EXPECT_EQ(car.GetCurrentColors32(), colors);
}

TEST_F(CleaningObjectTest, BrushSizesAndPlacesWashTheirDiscWithinThePicture) {
    struct Case {
        Vector2 coord;
        int radius;
        int washed;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, 16, 797},
        {{0.5f, 0.5f}, 32, 3209},
        {{0.5f, 0.5f}, 0, 1},
        {{0.5f, 0.5f}, -1, 0},
        {{0.5f, 0.98f}, 48, 4130},  // centre (128, 250): rows 256 and up
                                    // are skipped
        {{0.999f, 0.999f}, 1, 3},   // centre (255, 255), the last pixel
        {{1.2f, 0.5f}, 48, 0},      // centre (307, 128): the disc misses the picture
        {{-2.0f, 0.5f}, 48, 0},
        {{0.5f, 0.5f}, 100000, 256 * 256},  // larger than the picture:
                                            // all of it, once
    };
    for (const Case& c : cases) {
        CleaningObject& car = MakeCar();
        const int uploads = car.CurrentTexture()->ApplyCount();
        EXPECT_EQ(car.Clean(c.coord, c.radius, true), c.washed > 0) << c.radius;
        EXPECT_EQ(Washed(car), c.washed) << c.coord.x << ", " << c.coord.y << " r " << c.radius;
        EXPECT_EQ(car.CurrentTexture()->ApplyCount(), uploads + (c.washed > 0 ? 1 : 0));
    }
    CleaningObject& car = MakeCar();
    car.Clean(Vector2{0.5f, 0.5f}, 0, false);
    EXPECT_EQ(car.CurrentTexture()->GetPixel32(128, 128).b, kClean);  // the centre itself
}

TEST_F(CleaningObjectTest, WithoutApplyTheBrushChangesPixelsButDoesNotUpload) {
    CleaningObject& car = MakeCar();
    const int uploads = car.CurrentTexture()->ApplyCount();
    EXPECT_TRUE(car.Clean(Vector2{0.25f, 0.25f}, 16, false));
    EXPECT_EQ(Washed(car), 797);
    EXPECT_EQ(car.CurrentTexture()->ApplyCount(), uploads);
}

TEST_F(CleaningObjectTest, MakeCleanAndMakeDirtyChangeThePictureButNotWhichPixelsAreWashed) {
    CleaningObject& car = MakeCar();
    car.Clean(Vector2{0.25f, 0.25f}, 48, true);
    car.Clean(Vector2{0.75f, 0.75f}, 16, true);
    const int uploads = car.CurrentTexture()->ApplyCount();
    car.MakeClean();
    EXPECT_EQ(car.GetCurrentColors32(), car.cleanTexture->GetPixels32());
    EXPECT_EQ(car.CurrentTexture()->ApplyCount(), uploads + 1);
    // Later hits only rewrite clean pixels with themselves.
    car.Clean(Vector2{0.5f, 0.5f}, 48, true);
    EXPECT_EQ(car.GetCurrentColors32(), car.cleanTexture->GetPixels32());

    car.MakeDirty();
    EXPECT_EQ(car.GetCurrentColors32(), car.dirtyTexture->GetPixels32());
    // The washed flags stay: a hit on a spot washed before leaves it dirty now.
    const Models::CleanInfo washed = car.CleanInfoAt(64, 64);
    EXPECT_TRUE(washed.isCleaned);
    EXPECT_EQ(Engine::Math::ToRgba8(washed.color), Rgba8(64, 64, kClean));
    EXPECT_FALSE(car.CleanInfoAt(64, 200).isCleaned);
    EXPECT_FALSE(car.Clean(Vector2{0.25f, 0.25f}, 48, true));
    EXPECT_EQ(Washed(car), 0);
    EXPECT_TRUE(car.Clean(Vector2{0.25f, 0.9f}, 4, true));  // a spot never washed
    EXPECT_GT(Washed(car), 0);
}

TEST_F(CleaningObjectTest, SavedColoursRoundTripAndAnArrayOfTheWrongLengthChangesNothing) {
    CleaningObject& car = MakeCar(32, 16);
    const auto fresh = car.GetCurrentColors32();
    ASSERT_EQ(fresh.size(), 32u * 16u);
    car.Clean(Vector2{0.5f, 0.5f}, 6, true);
    const auto washed = car.GetCurrentColors32();
    car.MakeDirty();
    EXPECT_TRUE(car.SetCurrentColors32(washed));
    EXPECT_EQ(car.GetCurrentColors32(), washed);
    EXPECT_TRUE(car.SetCurrentColors32(fresh));
    EXPECT_EQ(car.GetCurrentColors32(), fresh);  // reproduces the picture exactly

    car.Clean(Vector2{0.1f, 0.1f}, 2, true);
    const auto before = car.GetCurrentColors32();
    const int uploads = car.CurrentTexture()->ApplyCount();
    for (const size_t length :
         {size_t{0}, before.size() - 1, before.size() + 1, size_t{16 * 32 * 4}}) {
        Engine::Platform::LogCapture log;
        const std::vector<Rgba8> wrong(length, Rgba8{1, 2, 3, 4});
        EXPECT_FALSE(car.SetCurrentColors32(wrong)) << length;
        EXPECT_EQ(car.GetCurrentColors32(), before) << length;
        EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "Body")) << length;
        EXPECT_TRUE(
            log.Contains(Engine::Platform::LogLevel::Error,
                         std::to_string(length) + " saved colours for a picture of 32 x 16"));
    }
    EXPECT_EQ(car.CurrentTexture()->ApplyCount(), uploads);
}

TEST_F(CleaningObjectTest, PicturesOfDifferentSizesLeaveABodyBuiltInCodeDirtyAndIdle) {
    Engine::Platform::LogCapture log;
    CleaningObject& car = MakeSurface<CleaningObject>(
        "Box", Vector3{0.0f}, Vector3{4.0f}, [&](CleaningObject& surface) {
            surface.carRenderer = renderer;
            surface.dirtyTexture = Picture(16, 16, kDirty);
            surface.cleanTexture = Picture(16, 8, kClean);
        });
    EXPECT_TRUE(log.Contains(Engine::Platform::LogLevel::Error, "must be the same size"));
    EXPECT_FALSE(car.Clean(Vector2{0.5f, 0.5f}, 48, true));
    car.MakeClean();
    EXPECT_EQ(car.GetCurrentColors32(), car.dirtyTexture->GetPixels32());
}

// A particle jet striking the body washes the picture where it lands, and only there.
TEST_F(CleaningObjectTest, JetHitsWashTheDiscAroundWhereTheyLandInOneUploadPerFrame) {
    CleaningObject& car = MakeCar();
    Frames(1);  // a physics step takes the body up
    auto& jet = MakeJet(Vector3{1.0f, 1.0f, -6.0f});
    const int uploads = car.CurrentTexture()->ApplyCount();
    jet.Emit(3);  // three hits in the same frame on the same spot: only the first washes
    UntilLanded(jet);
    EXPECT_EQ(car.CurrentTexture()->ApplyCount(), uploads + 1);
    // World (1, 1, -2) on the -z face is texture coordinate (0.75, 0.75): pixel (192, 192).
    const auto colors = car.GetCurrentColors32();
    EXPECT_EQ(Washed(car), 7213);
    EXPECT_EQ(CountWhere(colors, 256,
                         [](int x, int y, const Rgba8& c) {
                             return c.b == kClean &&
                                    (x - 192) * (x - 192) + (y - 192) * (y - 192) <= 48 * 48;
                         }),
              7213);

    // The same spot again changes nothing and uploads nothing.
    jet.Emit(2);
    UntilLanded(jet);
    EXPECT_EQ(car.CurrentTexture()->ApplyCount(), uploads + 1);

    // Aimed elsewhere, the next frame's hit washes there.
    jet.GetTransform().SetPosition(Vector3{-1.5f, -1.5f, -6.0f});  // pixel (32, 32)
    jet.Emit(1);
    UntilLanded(jet);
    EXPECT_EQ(car.CurrentTexture()->ApplyCount(), uploads + 2);
    EXPECT_EQ(car.CurrentTexture()->GetPixel32(32, 32).b, kClean);
    EXPECT_EQ(car.CurrentTexture()->GetPixel32(32, 100).b, kDirty);
}

TEST_F(CleaningObjectTest, AHitCountsOnlyWhenItsLineMeetsTheBodysOwnCollider) {
    // A flat body whose pivot lies in its own plane: the line from a hit to the pivot runs
    // along the face and misses it. A post on that line would lend its coordinate, (0, 0),
    // to a picture it does not carry.
    CleaningObject& decal = MakeSurface<CleaningObject>(
        "Quad", Vector3{0.0f}, Vector3{4.0f, 4.0f, 1.0f}, [&](CleaningObject& car) {
            car.carRenderer = renderer;
            car.dirtyTexture = Picture(64, 64, kDirty);
            car.cleanTexture = Picture(64, 64, kClean);
        });
    Engine::Core::Object& post = scene.CreateObject("Post");
    post.GetTransform().SetPosition(Vector3{0.5f, 0.5f, 0.0f});
    post.AttachComponent<Engine::Physics::BoxCollider>().size = Vector3{0.2f};
    Frames(1);
    auto& jet = MakeJet(Vector3{1.0f, 1.0f, -6.0f});
    jet.Emit(1);
    UntilLanded(jet);
    EXPECT_EQ(Washed(decal), 0);

    scene.Destroy(post);  // and with nothing on the line, nothing is washed either
    Frames(1);
    jet.Emit(1);
    UntilLanded(jet);
    EXPECT_EQ(Washed(decal), 0);
}

TEST_F(CleaningObjectTest, TheFirstJetToStrikeIsHeldAndASecondJetsHitsAreNotRead) {
    CleaningObject& car = MakeCar();
    Frames(1);
    auto& first = MakeJet(Vector3{1.0f, 1.0f, -6.0f});
    auto& second = MakeJet(Vector3{-1.0f, -1.0f, -6.0f});  // would wash around (64, 64)
    first.Emit(1);
    UntilLanded(first);
    EXPECT_EQ(Washed(car), 7213);
    car.MakeDirty();
    second.Emit(1);
    first.GetTransform().SetPosition(Vector3{1.0f, -1.0f, -6.0f});
    first.Emit(1);  // lands in the same frame as the second jet's particle
    UntilLanded(first);
    UntilLanded(second);
    EXPECT_EQ(car.CurrentTexture()->GetPixel32(192, 64).b, kClean);
    EXPECT_EQ(car.CurrentTexture()->GetPixel32(64, 64).b, kDirty);

    // A destroyed jet counts as none: the next to strike is held.
    scene.Destroy(first.GetObject());
    Frames(1);
    second.Emit(1);
    UntilLanded(second);
    EXPECT_EQ(car.CurrentTexture()->GetPixel32(64, 64).b, kClean);
}

// A car prefab or scene whose two pictures differ in size does not load.
TEST(CleaningObjectLoadTest, PicturesOfDifferentSizesRefuseTheLoadNamingFileObjectAndField) {
    const auto root = std::filesystem::temp_directory_path() / "brightyard-cleaning-load";
    std::filesystem::create_directories(root / "textures");
    std::string error;
    for (const auto& [name, width, height] :
         {std::tuple{"dirty.png", 8, 8}, std::tuple{"clean.png", 8, 8},
          std::tuple{"small.png", 8, 4}}) {
        const auto picture = Picture(width, height, 1);
        ASSERT_TRUE(Engine::Rendering::ImageFile::SavePng(root / "textures" / name, width, height,
                                                          picture->GetPixels32(), error))
            << error;
    }
    Engine::Data::Assets::SetRoot(root);
    Engine::Data::Assets::Clear();
    auto scene = [](const char* clean) {
        return std::string(R"({"objects": [{"name": "Cars", "children": [{"name": "Body",
            "components": [{"type": "Brightyard::Gameplay::CleaningObject", "fields": {
            "dirtyTexture": "textures/dirty.png", "cleanTexture": ")") +
               clean + R"("}}]}]}]})";
    };
    {
        Engine::Core::Scene good("Good");
        EXPECT_TRUE(Engine::Data::SceneFiles::LoadText(scene("textures/clean.png"),
                                                       "scenes/Cars.json", good, &error))
            << error;
    }
    Engine::Core::Scene bad("Bad");
    Engine::Platform::LogCapture log;
    EXPECT_FALSE(Engine::Data::SceneFiles::LoadText(scene("textures/small.png"), "scenes/Cars.json",
                                                    bad, &error));
    for (const char* part : {"scenes/Cars.json", "object \"Cars/Body\"", "field \"cleanTexture\"",
                             "clean picture is 8 x 4 but the dirty picture is 8 x 8"})
        EXPECT_NE(error.find(part), std::string::npos) << "missing " << part << " in " << error;
    EXPECT_TRUE(bad.Objects().empty());
    Engine::Data::Assets::Clear();
    Engine::Data::Assets::SetRoot({});
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Brightyard::Gameplay
