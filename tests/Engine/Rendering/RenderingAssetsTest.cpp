/*
 * Loads textures, sprites, meshes and materials by path through Assets and checks the fields they
 * come back with or the errors they report. The fixture gives each test its own folder holding one
 * real picture, ring.png, and the tests write the JSON files they need there before loading. That
 * order matters because Assets keeps what it loads: a path asked for again returns the same
 * object. Failed loads are checked for the path or name in the error, and broken mesh files also
 * for the field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "Engine/Data/Assets.h"
#include "Engine/Data/TypeDeclaration.h"
#include "Engine/Platform/Log.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/RenderingAssets.h"
#include "Engine/Rendering/Sprite.h"

using Engine::Data::Assets;
using namespace Engine::Rendering;

namespace {

class RenderingAssetsTest : public testing::Test {
protected:
    // create_directories accepts a folder that already exists and overwrite_existing lets the copy
    // replace an old file, so leftovers from an interrupted run don't stop the setup.
    void SetUp() override {
        // One folder per test: ctest runs the tests of this file side by side.
        root = std::filesystem::temp_directory_path() /
               ("brightyard_rendering_assets_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root / "textures");
        std::filesystem::create_directories(root / "materials");
        std::filesystem::copy_file(std::string(BRIGHTYARD_ASSETS_DIR) + "/textures/ring.png",
                                   root / "textures/ring.png",
                                   std::filesystem::copy_options::overwrite_existing);
        Assets::SetRoot(root);
        Assets::Clear();
        RenderingAssets::RegisterLoaders();  // other tests may have put their own in place
    }
    void TearDown() override {
        Assets::Clear();
        Assets::SetRoot({});
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(RenderingAssetsTest, TexturesSpritesAndPrimitiveMeshesLoadByPath) {
    std::string error;
    const auto texture = Assets::Load<Texture>("textures/ring.png", error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->Width(), 128);
    EXPECT_EQ(Assets::Load<Texture>("textures/ring.png"), texture);  // loaded once, shared
    // The same path gives a different asset for each requested type. The sprite uses the shared
    // texture and covers all 128 x 128 pixels of it.
    const auto sprite = Assets::Load<Sprite>("textures/ring.png", error);
    ASSERT_TRUE(sprite) << error;
    EXPECT_EQ(sprite->texture, texture);
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 128, 128}));
    // Box is the name of a primitive shape, with no file behind it in this root; 24 vertices give
    // each of its six faces four corners of its own.
    const auto box = Assets::Load<Mesh>("Box", error);
    ASSERT_TRUE(box) << error;
    EXPECT_EQ(box->vertices.size(), 24u);
    EXPECT_FALSE(Assets::Load<Mesh>("Teapot", error));
    EXPECT_NE(error.find("Teapot"), std::string::npos);
    EXPECT_FALSE(Assets::Load<Texture>("textures/missing.png", error));
    EXPECT_NE(error.find("textures/missing.png"), std::string::npos);
}

TEST_F(RenderingAssetsTest, MaterialsAreJsonRecordsNamingTheirTexture) {
    // The stream is a temporary that closes at the end of the statement, so the whole file is
    // written before Load reads it.
    std::ofstream(root / "materials/Ring.json") << R"({"color": "#FF8000", "shading": "Unlit",
        "mainTexture": "textures/ring.png", "mainTextureScale": [2, 3], "transparent": true})";
    std::string error;
    const auto material = Assets::Load<Material>("materials/Ring.json", error);
    ASSERT_TRUE(material) << error;
    // #FF8000 has green 0x80, which is 128 of 255, about 0.502.
    EXPECT_NEAR(material->color.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(material->shading, Shading::Unlit);
    EXPECT_TRUE(material->transparent);
    EXPECT_EQ(material->mainTextureScale, Engine::Math::Vector2(2, 3));
    ASSERT_TRUE(material->mainTexture);
    EXPECT_EQ(material->mainTexture, Assets::Load<Texture>("textures/ring.png"));
}

TEST_F(RenderingAssetsTest, APicturesSettingsFileSetsItsSampling) {
    // Settings sit next to the picture under its full name plus .json and are read while the
    // texture loads, so they have to be written first.
    std::ofstream(root / "textures/ring.png.json")
        << R"({"wrapMode": "Repeat", "filterMode": "Point"})";
    std::string error;
    const auto texture = Assets::Load<Texture>("textures/ring.png", error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->wrapMode, WrapMode::Repeat);
    EXPECT_EQ(texture->filterMode, FilterMode::Point);
}

TEST_F(RenderingAssetsTest, ABrokenSettingsFileIsReportedAndThePictureStillLoads) {
    std::ofstream(root / "textures/ring.png.json") << R"({"wrapMode": "Mirror"})";
    // Capturing starts before the load so that the error line lands here. A bad setting doesn't
    // fail the load; it is logged as one error, and wrapMode ends up as Clamp.
    Engine::Platform::LogCapture log;
    std::string error;
    const auto texture = Assets::Load<Texture>("textures/ring.png", error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->wrapMode, WrapMode::Clamp);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::Platform::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("textures/ring.png.json"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("wrapMode"), std::string::npos);
}

TEST_F(RenderingAssetsTest, MeshFilesLoadWithNormalsFacingTheirFrontAndBrokenOnesNameTheField) {
    std::filesystem::create_directories(root / "meshes");
    // One quad facing -z (towards a camera looking along +z), wound clockwise seen from there.
    std::ofstream(root / "meshes/Panel.json") << R"({
        "vertices": [[-1, -1, 0], [-1, 1, 0], [1, 1, 0], [1, -1, 0]],
        "uv": [[0, 0], [0, 1], [1, 1], [1, 0]],
        "triangles": [0, 1, 2, 0, 2, 3]})";
    std::string error;
    const auto panel = Assets::Load<Mesh>("meshes/Panel.json", error);
    ASSERT_TRUE(panel) << error;
    EXPECT_EQ(panel->name, "Panel");
    EXPECT_EQ(panel->vertices.size(), 4u);
    EXPECT_EQ(panel->uv[2], Engine::Math::Vector2(1, 1));
    EXPECT_EQ(panel->Triangles(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    // The file has no normals, so they are worked out from the winding. Edges (0, 2, 0) and (2, 2,
    // 0) of triangle 0, 1, 2 cross to (0, 0, -4), which points along -z.
    for (const auto& normal : panel->normals)
        EXPECT_NEAR(normal.z, -1.0f, 1e-6f);
    // Extents are half the size: the panel is 2 by 2 by 0.
    EXPECT_EQ(panel->GetBounds().extents, Engine::Math::Vector3(1, 1, 0));
    EXPECT_EQ(Assets::Load<Mesh>("meshes/Panel.json"), panel);  // loaded once, shared

    struct Case {
        const char* json;
        const char* field;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "field \"triangles\"",
         "index 2 is 1, past the 1 vertices"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, 0]})", "field \"triangles\"",
         "three per triangle"},
        {R"({"vertices": [[0, 0, 0], [1, 0, 0]], "uv": [[0, 0]]})", "field \"uv\"",
         "1 texture coordinates for 2 vertices"},
        {R"({"vertices": [[0, 0, 0]], "triangles": [0, -1, 0]})", "field \"triangles[1]\"", ""},
        {R"({"vertices": [[0, 0, 0]], "normals": []})", "field \"normals\"", "unknown field"},
        {R"({"vertices": [[0, 0]]})", "field \"vertices[0]\"", "expected 3 numbers"},
    };
    for (const Case& c : cases) {
        std::ofstream(root / "meshes/Broken.json") << c.json;
        // Broken.json is rewritten for each case, so anything Assets holds for its path has to go
        // before the load.
        Assets::Clear();
        EXPECT_FALSE(Assets::Load<Mesh>("meshes/Broken.json", error)) << c.json;
        EXPECT_NE(error.find("meshes/Broken.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
