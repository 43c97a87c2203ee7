/*
 * Checks Texture's pixel storage on the processor side and its trip through PNG files, without a
 * renderer. Pixels are written and read in memory, while Apply marks them for upload and moves the
 * counters that the tests read. Loading and saving report failure through a null texture or false,
 * plus an error string. The file tests write to the temp folder and remove what they wrote.
 */
#include "Engine/Rendering/Texture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Rendering/ImageFile.h"

using Engine::Math::Color;
using Engine::Math::Rgba8;
using Engine::Rendering::ImageFile;
using Engine::Rendering::Texture;

namespace {

TEST(TextureTest, PixelsLiveAtXPlusYTimesWidthAndStrayCoordinatesAreHarmless) {
    Texture texture(4, 3);
    EXPECT_EQ(texture.GetPixels32().size(), 12u);
    // A new texture starts out opaque white.
    EXPECT_EQ(texture.GetPixel32(0, 0), (Rgba8{255, 255, 255, 255}));
    texture.SetPixel32(2, 1, {10, 20, 30, 40});
    EXPECT_EQ(texture.GetPixels32()[2 + 1 * 4], (Rgba8{10, 20, 30, 40}));
    // Unchecked, x = 4 would land on index 4, the first pixel of the row above, and x = -1 before
    // the array. The loop below looks for the value anywhere.
    texture.SetPixel32(4, 0, {1, 1, 1, 1});   // outside: ignored
    texture.SetPixel32(-1, 0, {1, 1, 1, 1});  // outside: ignored
    for (const Rgba8& p : texture.GetPixels32())
        EXPECT_NE(p, (Rgba8{1, 1, 1, 1}));
    // Reads clamp where writes are dropped: x = 9 becomes 3, the last column, in the same row.
    EXPECT_EQ(texture.GetPixel32(9, 1), texture.GetPixel32(3, 1));  // clamped read
    texture.SetPixel(0, 0, Color{1.0f, 0.5f, 0.0f, 1.0f});
    // Half of 255 is 127.5 and must round up to 128; cutting it off would give 127.
    EXPECT_EQ(texture.GetPixel32(0, 0), (Rgba8{255, 128, 0, 255}));
}

TEST(TextureTest, WholeWritesNeedTheExactSizeAndUploadsWaitForApply) {
    Texture texture(2, 2);
    // This total counts all textures in the process, so only the difference from here on means
    // anything.
    const long long totalBefore = Texture::TotalApplyCount();
    EXPECT_EQ(texture.AppliedVersion(), 0u);
    std::vector<Rgba8> pixels(3, Rgba8{1, 2, 3, 4});
    EXPECT_FALSE(texture.SetPixels32(pixels));
    pixels.resize(4, Rgba8{1, 2, 3, 4});
    EXPECT_TRUE(texture.SetPixels32(pixels));
    EXPECT_EQ(texture.GetPixels32(), pixels);
    EXPECT_EQ(texture.ApplyCount(), 0);
    // Each call counts, even the second one with no pixel changed in between.
    texture.Apply();
    texture.Apply();
    EXPECT_EQ(texture.ApplyCount(), 2);
    EXPECT_EQ(texture.AppliedVersion(), 2u);
    EXPECT_EQ(Texture::TotalApplyCount() - totalBefore, 2);
    std::vector<Color> floats;
    texture.GetPixels(floats);
    ASSERT_EQ(floats.size(), 4u);
    EXPECT_NEAR(floats[3].a, 4.0f / 255.0f, 1e-6f);
}

TEST(TextureTest, PngRoundTripKeepsRowZeroAtTheBottom) {
    const auto file = std::filesystem::temp_directory_path() / "brightyard_texture_test.png";
    std::vector<Rgba8> pixels(3 * 2, Rgba8{0, 0, 255, 255});
    pixels[0] = {255, 0, 0, 255};          // bottom left
    // Index 5 of 6. The marked corners differ, so a picture loaded upside down or mirrored would
    // not match, and the alpha of 128 shows that transparency survives.
    pixels[2 + 1 * 3] = {0, 255, 0, 128};  // top right
    std::string error;
    ASSERT_TRUE(ImageFile::SavePng(file, 3, 2, pixels, error)) << error;
    const auto loaded = Texture::Load(file, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    EXPECT_EQ(loaded->GetPixels32(), pixels);
    // Loading applies the texture once itself, so the caller needn't do it.
    EXPECT_EQ(loaded->ApplyCount(), 1);
    std::filesystem::remove(file);
    EXPECT_FALSE(Texture::Load(file, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ImageFile::SavePng(file, 2, 2, pixels, error));  // 6 pixels for 4
}

// The header's size is checked before pixel memory is asked for, and only files are read.
TEST(TextureTest, OversizedPicturesAndNonFilesAreRefused) {
    const auto file = std::filesystem::temp_directory_path() / "brightyard_texture_wide.png";
    // One row of 4097 pixels is small in total, so it is the length of a side that gets it
    // refused, not the area. Saving has to accept it, or there would be no file to refuse.
    const std::vector<Rgba8> row(Texture::kMaxSide + 1, Rgba8{1, 2, 3, 255});
    std::string error;
    ASSERT_TRUE(ImageFile::SavePng(file, Texture::kMaxSide + 1, 1, row, error)) << error;
    EXPECT_FALSE(Texture::Load(file, error));
    EXPECT_NE(error.find("4097 x 1 pixels, more than 4096 on a side"), std::string::npos) << error;
    std::filesystem::remove(file);
    EXPECT_FALSE(Texture::Load(std::filesystem::temp_directory_path(), error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(TextureTest, GameTexturesLoad) {
    std::string error;
    // The full path is given here, so this doesn't depend on the asset root other tests change.
    const auto ring =
        Texture::Load(std::string(BRIGHTYARD_ASSETS_DIR) + "/textures/ring.png", error);
    ASSERT_TRUE(ring) << error;
    EXPECT_EQ(ring->Width(), 128);
}

}  // namespace
