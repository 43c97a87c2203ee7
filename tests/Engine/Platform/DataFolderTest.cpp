/*
 * Checks where DataFolder places data and configuration files: under an override set by a test, or
 * else under the folders given by the XDG variables and HOME. Override, environment and working
 * directory are shared by the whole process, so each test puts back what it changed.
 */
#include "Engine/Platform/DataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "TempFolder.h"

namespace Engine::Platform {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void TearDown() override { DataFolder::SetOverride({}); }
    TempFolder _folder;
};

TEST_F(DataFolderTest, TheOverrideIsUsedAndCreatedOnFirstUse) {
    const auto dir = _folder.Path() / "run" / "data";
    const auto generation = DataFolder::Generation();
    DataFolder::SetOverride(dir);
    EXPECT_NE(generation, DataFolder::Generation());
    EXPECT_TRUE(DataFolder::HasOverride());
    // Setting the override must not touch the disk; the first call to Path() creates the folder,
    // missing parents included.
    EXPECT_FALSE(std::filesystem::exists(dir));
    EXPECT_EQ(dir, DataFolder::Path());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_EQ(dir / "data.json", DataFolder::File("data.json"));
    EXPECT_EQ(dir, DataFolder::ConfigPath());
}

TEST_F(DataFolderTest, ARelativeOverrideIsFixedAtOnce) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(_folder.Path());
    // The relative path has to be resolved here, against the current directory. That directory is
    // changed back before Path() is called, so resolving it later would give a different folder.
    DataFolder::SetOverride("relative");
    std::filesystem::current_path(previous);
    EXPECT_EQ(_folder.Path() / "relative", DataFolder::Path());
}

TEST_F(DataFolderTest, WholeFileReadAndWrite) {
    DataFolder::SetOverride(_folder.Path());
    // Starts with old text to show that a failed read empties the string and does not leave stale
    // contents behind.
    std::string contents = "stale";
    EXPECT_FALSE(DataFolder::ReadAllText("data.json", contents));
    EXPECT_EQ("", contents);
    ASSERT_TRUE(DataFolder::WriteAllText("data.json", "{\"level\":2}"));
    ASSERT_TRUE(DataFolder::ReadAllText("data.json", contents));
    EXPECT_EQ("{\"level\":2}", contents);
}

TEST_F(DataFolderTest, UserFoldersFollowTheXdgVariablesAndHome) {
    const char* savedHome = std::getenv("HOME");
    // Copied into a string because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::string home = savedHome ? savedHome : "";
    ::setenv("HOME", _folder.Path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (_folder.Path() / "xdg-data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(_folder.Path() / "xdg-data" / "brightyard", DataFolder::Path());
    // The XDG rules require absolute paths, so the relative value set above is ignored and the
    // default below HOME is used.
    EXPECT_EQ(_folder.Path() / ".config" / "brightyard", DataFolder::ConfigPath());
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(_folder.Path() / ".local" / "share" / "brightyard", DataFolder::Path());
    ::setenv("HOME", home.c_str(), 1);
}

// The test programs' main gives every test a home of its own: a test that sets no folder
// still writes nowhere near the user's files.
TEST(TestFoldersTest, ATestThatSetsNoFolderWritesUnderItsOwnTemporaryHome) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    // Resolves symbolic links, so that two spellings of the same folder compare equal. The weak
    // form also accepts paths whose last parts do not exist yet.
    const auto root = std::filesystem::weakly_canonical(home);
    EXPECT_EQ(root.filename().string().rfind("brightyard-test-home-", 0), 0u) << root;
    const auto inside = [&](const std::filesystem::path& path) {
        const auto canonical = std::filesystem::weakly_canonical(path);
        // Compares whole path components, and the path is inside if root runs out first. For root
        // /t/home-1 the path /t/home-12/x is rejected, though a plain text prefix would match.
        return std::mismatch(root.begin(), root.end(), canonical.begin(), canonical.end()).first ==
               root.end();
    };
    // Holds only if earlier tests in the same process have removed their overrides, as the
    // fixture's TearDown does.
    EXPECT_FALSE(DataFolder::HasOverride());
    EXPECT_TRUE(inside(DataFolder::Path())) << DataFolder::Path();
    EXPECT_TRUE(inside(DataFolder::ConfigPath())) << DataFolder::ConfigPath();
    // Fixed temp names of side-by-side tests land in folders of their own.
    EXPECT_TRUE(inside(std::filesystem::temp_directory_path()))
        << std::filesystem::temp_directory_path();
}

}  // namespace
}  // namespace Engine::Platform
