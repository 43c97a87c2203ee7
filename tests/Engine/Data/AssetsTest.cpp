/*
 * Checks how assets are loaded by path, shared, written back to JSON and refused. The fixture
 * points the assets root at the fixtures folder, clears the cache and registers a picture loader
 * that counts its calls. Tests read records whose fields are asset handles, or call Assets::Load
 * directly, then look at pointers, the count and error texts. The root and cache are static state,
 * so TearDown resets both.
 */
#include "Engine/Data/Assets.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Engine/Data/RecordJson.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "TestComponents.h"

namespace Engine::Data {
namespace {

// Stands for an asset the renderer loads (a texture): this layer only knows its loader.
struct Picture {
    std::string source;
};

// Two handles of one type, so that a single record can name the same path twice, and a third
// handle whose asset is itself a record.
struct Skin {
    std::shared_ptr<const Picture> picture;
    std::shared_ptr<const Picture> other;
    std::shared_ptr<const DataTest::Settings> settings;
    static void Declare(TypeDeclaration<Skin>& type) {
        type.Field("picture", &Skin::picture)
            .Field("other", &Skin::other)
            .Field("settings", &Skin::settings);
    }
};

// Holds its picture as a mutable shared handle, as the engine holds meshes.
struct Decal {
    std::shared_ptr<Picture> picture;
    static void Declare(TypeDeclaration<Decal>& type) { type.Field("picture", &Decal::picture); }
};

// Has neither a registered loader nor declared fields, so Load has no way to make one.
struct Opaque {};

int loads = 0;  // calls of the picture loader

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoot(DataTest::FixtureRoot());
        Assets::Clear();
        loads = 0;
        // Opens no file itself: the picture just keeps its path. A path ending in ".bad" fails as
        // a loader should, with a message in error and a null result.
        Assets::RegisterLoader<Picture>(
            [](const std::string& path, std::string& error) -> std::shared_ptr<const Picture> {
                ++loads;
                if (path.ends_with(".bad")) {
                    error = path + ": not a picture";
                    return nullptr;
                }
                return std::make_shared<const Picture>(Picture{path});
            });
    }
    void TearDown() override {
        Assets::Clear();
        // An empty root undoes the setter, so later lookups fall back to the environment or the
        // build's folder.
        Assets::SetRoot({});
    }
};

TEST_F(AssetsTest, RegisteredLoaderRunsOncePerPathAndTheAssetIsShared) {
    Skin skin;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(
        R"({"picture": "textures/Dirt.png", "other": "textures/Dirt.png",
            "settings": "data/Settings.json"})",
        skin, error))
        << error;
    // Two fields named the same path, yet the loader ran once and both handles hold the same
    // object.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(skin.picture, skin.other);
    EXPECT_EQ(skin.picture->source, "textures/Dirt.png");
    EXPECT_EQ(Assets::PathOf(skin.picture.get()), "textures/Dirt.png");
    EXPECT_EQ(skin.settings->gravity, -9.5f);
    // Written back by path; assets made in code have none and write null.
    skin.other = std::make_shared<const Picture>();
    const std::string json = RecordJson::Write(skin, 0);
    EXPECT_EQ(json,
              R"({"picture":"textures/Dirt.png","other":null,"settings":"data/Settings.json"})");
}

TEST_F(AssetsTest, MutableHandlesShareTheLoadedAssetAndWriteItsPath) {
    Decal decal;
    std::string error;
    ASSERT_TRUE(RecordJson::Read(R"({"picture": "textures/Dirt.png"})", decal, error)) << error;
    ASSERT_NE(decal.picture, nullptr);
    // A handle to a non-const picture still holds the very object that Load returns, so the loader
    // is not run a second time.
    EXPECT_EQ(decal.picture.get(), Assets::Load<Picture>("textures/Dirt.png").get());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(RecordJson::Write(decal, 0), R"({"picture":"textures/Dirt.png"})");

    EXPECT_FALSE(RecordJson::Read(R"({"picture": "textures/Broken.bad"})", decal, error));
    // Searches for the loader's message inside the error, as the reader may add its own words
    // around it.
    EXPECT_NE(error.find("textures/Broken.bad: not a picture"), std::string::npos) << error;
    // JSON null is a valid value for a handle and empties it.
    ASSERT_TRUE(RecordJson::Read(R"({"picture": null})", decal, error)) << error;
    EXPECT_EQ(decal.picture, nullptr);
}

TEST_F(AssetsTest, FailuresNameTheAssetAndAreNotCached) {
    std::string error;
    EXPECT_FALSE(Assets::Load<Picture>("textures/Broken.bad", error));
    EXPECT_EQ(error, "textures/Broken.bad: not a picture");
    EXPECT_FALSE(Assets::Load<Picture>("textures/Broken.bad", error));
    // Two failed loads of the same path make two loader calls, so an asset mended in between would
    // be found on the next try.
    EXPECT_EQ(loads, 2);

    EXPECT_FALSE(Assets::Load<Opaque>("whatever", error));
    EXPECT_NE(error.find("no loader is registered"), std::string::npos) << error;

    // The error starts with the asset's path, then names the field, the expected type and the
    // value found.
    EXPECT_FALSE(Assets::Load<DataTest::Settings>("data/BadSettings.json", error));
    EXPECT_EQ(error,
              "data/BadSettings.json: field \"gravity\": wrong type: expected a number, got the "
              "string \"down\"");
}

// A link inside the assets folder is followed only while it stays inside.
TEST_F(AssetsTest, ALinkOutOfTheRootIsRefused) {
    const Platform::TempFolder root;
    const Platform::TempFolder outside;
    // The two files hold different gravity values, 1 outside and 2 inside, so the value read tells
    // which file was reached.
    ASSERT_TRUE(Platform::Files::WriteAtomic(outside.Path() / "Secret.json", R"({"gravity": 1})"));
    // Comes before the links because it puts the data folder in place, which create_symlink would
    // not do.
    ASSERT_TRUE(
        Platform::Files::WriteAtomic(root.Path() / "data" / "Settings.json", R"({"gravity": 2})"));
    std::filesystem::create_symlink(outside.Path() / "Secret.json",
                                    root.Path() / "data" / "Out.json");
    std::filesystem::create_symlink(root.Path() / "data" / "Settings.json",
                                    root.Path() / "data" / "In.json");
    Assets::SetRoot(root.Path());
    std::string error;
    // The requested path looks as if it were inside the root; only following the link shows that
    // its target is not.
    EXPECT_FALSE(Assets::Load<DataTest::Settings>("data/Out.json", error));
    EXPECT_EQ(error, "data/Out.json: the path leads out of the assets folder");
    const auto in = Assets::Load<DataTest::Settings>("data/In.json", error);
    ASSERT_TRUE(in) << error;
    EXPECT_EQ(in->gravity, 2.0f);
}

TEST_F(AssetsTest, RootComesFromTheSetterThenTheEnvironmentThenTheBuild) {
    EXPECT_EQ(Assets::Root(), DataTest::FixtureRoot());
    // Emptying the setter lets the environment variable decide, and removing that in turn leaves
    // the folder compiled into the build. Each source has to be taken away before the next one
    // shows.
    Assets::SetRoot({});
    ::setenv("BRIGHTYARD_ASSETS", "/tmp/elsewhere", 1);
    EXPECT_EQ(Assets::Root(), "/tmp/elsewhere");
    ::unsetenv("BRIGHTYARD_ASSETS");
    EXPECT_EQ(Assets::Root(), BRIGHTYARD_ASSETS_DIR);
    EXPECT_EQ(Assets::Resolve("data/GameData.json"),
              std::filesystem::path(BRIGHTYARD_ASSETS_DIR) / "data/GameData.json");
}

}  // namespace
}  // namespace Engine::Data
