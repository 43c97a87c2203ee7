#include "Engine/Platform/BackgroundWriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Platform/Files.h"
#include "TempFolder.h"

namespace Engine::Platform {
namespace {

// Writes land in order of arrival per file, the newest waiting text wins, and Wait returns
// only once everything handed over is on disk.
TEST(BackgroundWriterTest, TheNewestTextOfEachFileLandsAndWaitSeesItOnDisk) {
    TempFolder folder;
    BackgroundWriter writer;
    const auto a = folder.Path() / "a.json";
    const auto b = folder.Path() / "b.json";
    std::atomic<int> written{0};
    const auto count = [&written](const bool ok) { written += ok; };
    for (int i = 0; i < 50; ++i)
        writer.Write(
            a, [i] { return std::string("a").append(std::to_string(i)); }, count);
    writer.Write(
        b, [] { return std::string("b"); }, count);
    writer.Wait();
    std::string text;
    ASSERT_TRUE(Files::Read(a, text));
    EXPECT_EQ(text, "a49");
    ASSERT_TRUE(Files::Read(b, text));
    EXPECT_EQ(text, "b");
    EXPECT_GE(written.load(), 2);
    EXPECT_LE(written.load(), 51);
}

TEST(BackgroundWriterTest, AFailedWriteIsReportedAndTheWriterGoesOn) {
    TempFolder folder;
    BackgroundWriter writer;
    std::vector<bool> results;
    std::mutex mutex;
    const auto record = [&](const bool ok) {
        const std::lock_guard lock(mutex);
        results.push_back(ok);
    };
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directories(folder.Path() / "taken" / "inside");
    writer.Write(
        folder.Path() / "taken", [] { return std::string("x"); }, record);
    writer.Wait();
    writer.Write(
        folder.Path() / "free.json", [] { return std::string("y"); }, record);
    writer.Wait();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace Engine::Platform
