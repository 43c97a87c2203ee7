#include "Engine/Platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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

// Only regular files are read: a folder, a FIFO with no writer or an endless device fails at
// once with its reason, and so does a file past the limit.
TEST(FilesTest, ReadTakesOnlyRegularFilesUnderTheLimit) {
    const TempFolder folder;
    const auto fifo = folder.Path() / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto big = folder.Path() / "big.json";
    ASSERT_TRUE(Files::WriteAtomic(big, std::string(2048, ' ')));
    struct Case {
        std::filesystem::path file;
        size_t limit;
        const char* reason;
    };
    const Case cases[] = {
        {folder.Path() / "missing.json", Files::kReadLimit,
         "cannot open the file: No such file or directory"},
        {folder.Path(), Files::kReadLimit, "not a regular file"},
        {fifo, Files::kReadLimit, "not a regular file"},
        {"/dev/zero", Files::kReadLimit, "not a regular file"},
        {big, 2047, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string contents = "stale";
        std::string error;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Files::Read(c.file, contents, error, c.limit));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_TRUE(contents.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string contents;
    EXPECT_TRUE(Files::Read(big, contents, 2048));
    EXPECT_EQ(contents.size(), 2048u);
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

// A killed run leaves its temporary behind; a later run, whatever process id it gets, must
// still save, and the next start clears what is old enough not to be another run's.
TEST(FilesTest, LeftoverTemporariesNeverBlockASaveAndStaleOnesAreRemoved) {
    const TempFolder folder;
    const auto file = folder.Path() / "preferences.json";
    // Every name this process could have given its temporaries under a pid-and-counter scheme.
    for (int i = 0; i < 64; ++i) {
        const std::string name =
            ".preferences.json.tmp." + std::to_string(::getpid()) + "." + std::to_string(i);
        ASSERT_TRUE(Files::WriteAtomic(folder.Path() / name, "{\"level\": 2"));
    }
    ASSERT_TRUE(Files::WriteAtomic(file, "{\"level\": 3}"));
    ASSERT_TRUE(Files::WriteAtomic(file, "{\"level\": 4}"));
    std::string contents;
    ASSERT_TRUE(Files::Read(file, contents));
    EXPECT_EQ(contents, "{\"level\": 4}");

    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    auto leave = [&](const std::string& name, bool stale) {
        ASSERT_TRUE(Files::WriteAtomic(folder.Path() / name, "torn"));
        if (stale) std::filesystem::last_write_time(folder.Path() / name, old);
    };
    leave(".preferences.json.tmp.a1B2c3", true);
    leave(".preferences.json.tmp.Zz9yY8", true);
    leave(".preferences.json.tmp.q7W8e9", false);  // a writer may be at work on it
    leave(".data.json.tmp.a1B2c3", true);          // another file's
    EXPECT_EQ(Files::RemoveStaleTemporaries(file), 2);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / ".preferences.json.tmp.a1B2c3"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / ".preferences.json.tmp.q7W8e9"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / ".data.json.tmp.a1B2c3"));
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder.Path() / "missing" / "x.json"), 0);
}

// Old temporaries of our own naming go whatever their tail's length (older writers named them
// by process id); anything else by a similar name stays.
TEST(FilesTest, StaleTemporariesGoWhateverTheirTailButOnlyOurs) {
    const TempFolder folder;
    const auto file = folder.Path() / "preferences.json";
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {".preferences.json.tmp.12345", true},       // a process id
        {".preferences.json.tmp.7", true},           // a short one
        {".preferences.json.tmp.a1B2c3D4e5", true},  // a longer random tail
        {".preferences.json.tmp.", false},           // no tail at all
        {".preferences.json.tmp.123.bak", false},    // a user's copy
        {".preferences.json.tmp.12 34", false},
        {"preferences.json.tmp.12345", false},  // no leading dot: not our naming
        {".other.json.tmp.12345", false},
        {".preferences.json.tmp." + std::string(40, 'a'), false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::WriteAtomic(folder.Path() / c.name, "torn"));
        std::filesystem::last_write_time(folder.Path() / c.name, old);
    }
    // A link by our naming is left alone, and so is what it points at.
    const auto target = folder.Path() / "kept.json";
    ASSERT_TRUE(Files::WriteAtomic(target, "{}"));
    std::filesystem::create_symlink(target, folder.Path() / ".preferences.json.tmp.99999");
    EXPECT_EQ(Files::RemoveStaleTemporaries(file), 3);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(folder.Path() / c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / ".preferences.json.tmp.99999"));
    EXPECT_TRUE(std::filesystem::exists(target));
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
    const auto fifo = folder.Path() / "fifo.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(Files::AppendLine(fifo, "nobody reads a FIFO here; the write must not wait"));
}

}  // namespace
}  // namespace Engine::Platform
