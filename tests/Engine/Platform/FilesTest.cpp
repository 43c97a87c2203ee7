#include "Engine/Platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "Engine/Platform/Log.h"
#include "TempFolder.h"

namespace Engine::Platform {
namespace {

size_t CountEntries(const std::filesystem::path& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(FilesTest, ReadOfAMissingFileOrAFolderIsFalseAndEmpty) {
    const TempFolder folder;
    std::string contents = "stale";
    EXPECT_FALSE(Files::Read(folder.Path() / "missing.json", contents));
    EXPECT_TRUE(contents.empty());
    EXPECT_FALSE(Files::Read(folder.Path(), contents));
}

TEST(FilesTest, WriteAtomicReplacesTheFileAndLeavesNoTemporaryBehind) {
    const TempFolder folder;
    const auto file = folder.Path() / "sub" / "data.json";
    ASSERT_TRUE(Files::WriteAtomic(file, "first, and longer than the second"));
    ASSERT_TRUE(Files::WriteAtomic(file, std::string("se\0cond", 7)));
    std::string contents;
    ASSERT_TRUE(Files::Read(file, contents));
    EXPECT_EQ(std::string("se\0cond", 7), contents);
    EXPECT_EQ(1u, CountEntries(file.parent_path()));
    ASSERT_TRUE(Files::WriteAtomic(file, ""));
    ASSERT_TRUE(Files::Read(file, contents));
    EXPECT_EQ("", contents);
}

TEST(FilesTest, WriteAtomicReportsAFailureWithOneErrorLine) {
    const TempFolder folder;
    ASSERT_TRUE(Files::WriteAtomic(folder.Path() / "plain", "x"));
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(folder.Path() / "plain" / "inside.json", "y"));
    EXPECT_EQ(1u, log.Count(LogLevel::Error, "inside.json"));
    // A folder where the file should go: the rename fails and the temporary is cleaned up.
    std::filesystem::create_directory(folder.Path() / "taken");
    std::filesystem::create_directory(folder.Path() / "taken" / "child");
    EXPECT_FALSE(Files::WriteAtomic(folder.Path() / "taken", "z"));
    EXPECT_EQ(2u, CountEntries(folder.Path()));
}

// A writer killed at a random moment, again and again: the file must always hold one whole
// version, never a truncated or mixed one.
TEST(FilesTest, AKilledWriterLeavesTheOldOrTheNewContent) {
    const TempFolder folder;
    const auto file = folder.Path() / "data.json";
    const std::string a(1 << 20, 'a');
    const std::string b(1 << 20, 'b');
    ASSERT_TRUE(Files::WriteAtomic(file, a));
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i)
                Files::WriteAtomic(file, i % 2 ? a : b);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        std::string contents;
        ASSERT_TRUE(Files::Read(file, contents));
        ASSERT_TRUE(contents == a || contents == b) << "torn file of " << contents.size();
    }
}

TEST(FilesTest, AppendLineAddsWholeLines) {
    const TempFolder folder;
    const auto file = folder.Path() / "new" / "events.jsonl";
    ASSERT_TRUE(Files::AppendLine(file, "{\"n\":1}"));
    ASSERT_TRUE(Files::AppendLine(file, "{\"n\":2}"));
    std::string contents;
    ASSERT_TRUE(Files::Read(file, contents));
    EXPECT_EQ("{\"n\":1}\n{\"n\":2}\n", contents);
    EXPECT_FALSE(Files::AppendLine(folder.Path(), "a folder is not a file"));
}

}  // namespace
}  // namespace Engine::Platform
