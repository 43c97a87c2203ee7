/*
 * Sends lines through the static Log functions and reads them back, either from a LogCapture by
 * level and substring or from the log file's text. The console switch and the open file belong to
 * the process rather than to a test, so the tests that change them also set them back.
 */
#include "Engine/Platform/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Engine/Platform/Files.h"
#include "TempFolder.h"

namespace Engine::Platform {
namespace {

TEST(LogTest, CapturesFormattedLinesByLevel) {
    LogCapture log;
    Log::Info("Level completed! ({0} seconds)", 12.5f);
    Log::Warning("[HP] {}", "DATA SAVED");
    Log::Write(LogLevel::Error, "braces { } pass through untouched");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Level completed! (12.5 seconds)"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[HP] DATA SAVED"));
    EXPECT_FALSE(log.Contains(LogLevel::Info, "[HP] DATA SAVED"));
    EXPECT_EQ(1u, log.Count(LogLevel::Error, "{ }"));
}

TEST(LogTest, WritesTheLogFileLineByLine) {
    const TempFolder folder;
    const auto file = folder.Path() / "logs" / "brightyard.log";
    ASSERT_TRUE(Log::OpenFile(file));
    Log::Info("first line");
    std::string text;
    ASSERT_TRUE(Files::Read(file, text));  // flushed at once, not at close
    EXPECT_NE(std::string::npos, text.find("[info] first line"));
    Log::CloseFile();
    // With the file closed, logging is still allowed; the line just must not reach the old file.
    Log::Info("after close");
    ASSERT_TRUE(Files::Read(file, text));
    EXPECT_EQ(std::string::npos, text.find("after close"));
}

TEST(LogTest, LinesFromSeveralThreadsAreAllCaptured) {
    Log::SetConsole(false);
    LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 500; ++i)
                Log::Info("worker line {}", i);
        });
    // Every thread must be joined before the count, which expects 4 x 500 = 2000 lines.
    for (std::thread& thread : threads)
        thread.join();
    Log::SetConsole(true);
    EXPECT_EQ(2000u, log.Count(LogLevel::Info, "worker line"));
}

}  // namespace
}  // namespace Engine::Platform
