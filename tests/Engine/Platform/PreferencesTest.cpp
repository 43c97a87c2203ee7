/*
 * Checks Preferences against real files: a test opens a store on a path in its own temporary
 * folder, changes it, then usually opens a second store on the same path to see what a restart
 * would find. That second store is often built while the first is still alive and without a call
 * to Save, so setters and deletes have to reach the disk before they return. Loading happens in
 * the constructor, so a LogCapture meant to see load warnings must be created before the store.
 * The last test also changes the global data folder override, which it has to put back.
 */
#include "Engine/Platform/Preferences.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"
#include "TempFolder.h"

namespace Engine::Platform {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // Only names the path; the file appears with the first save or WriteFile. The name must match
    // the one the shared instance uses, since a later test compares the two paths.
    std::filesystem::path File() const { return _folder.Path() / "preferences.json"; }
    // A failed ASSERT returns from this helper only; the calling test is marked failed but carries
    // on.
    void WriteFile(const std::string& text) const { ASSERT_TRUE(Files::WriteAtomic(File(), text)); }
    TempFolder _folder;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        // The block destroys the first store before the next one opens, so the values below can
        // come only from the file.
        Preferences store(File());
        store.SetInt("level", 7);
        store.SetFloat("volume", 0.1f);
        // Quotes need escaping in JSON, and the last two bytes are one UTF-8 character; both have
        // to come back byte for byte.
        store.SetString("name", "Yard \"Bright\" \xc3\xa9");
        // The smallest int, written as a subtraction because 2147483648 does not fit an int before
        // the minus is applied.
        store.SetInt("negative", -2147483647 - 1);
    }
    const Preferences restarted(File());
    EXPECT_EQ(7, restarted.GetInt("level"));
    EXPECT_EQ(0.1f, restarted.GetFloat("volume"));  // exactly the float that was stored
    EXPECT_EQ("Yard \"Bright\" \xc3\xa9", restarted.GetString("name"));
    EXPECT_EQ(-2147483647 - 1, restarted.GetInt("negative"));
    std::string text;
    ASSERT_TRUE(Files::Read(File(), text));
    // Pins the layout as well: the key in quotes, a colon, one space, then the number.
    EXPECT_NE(std::string::npos, text.find("\"volume\": 0.1")) << text;
}

TEST_F(PreferencesTest, MissingKeysAndWrongTypesGiveTheDefault) {
    Preferences store(File());
    EXPECT_EQ(1, store.GetInt("level", 1));
    // A whole number on purpose: 3.0 must stay a float, so GetInt below returns its default 5 and
    // not 3.
    store.SetFloat("ratio", 3.0f);
    // Text that looks like a number is not parsed: GetInt gives 1 and GetFloat gives -1.
    store.SetString("level", "7");
    EXPECT_EQ(1, store.GetInt("level", 1));
    EXPECT_EQ(5, store.GetInt("ratio", 5));
    EXPECT_EQ(-1.0f, store.GetFloat("level", -1.0f));
    EXPECT_EQ("none", store.GetString("ratio", "none"));
    // A later Set of another type replaces the value and its type, also after a restart.
    store.SetInt("ratio", 4);
    EXPECT_EQ(4, Preferences(File()).GetInt("ratio"));
    // An int is not widened to a float either: the stored 4 reads as the default 0.
    EXPECT_EQ(0.0f, Preferences(File()).GetFloat("ratio"));
    EXPECT_EQ(store.KindOf("ratio"), Preferences::Kind::Int);
    EXPECT_EQ(store.KindOf("level"), Preferences::Kind::String);
    EXPECT_EQ(store.KindOf("none"), Preferences::Kind::None);
    store.SetFloat("ratio", 2.5f);
    EXPECT_EQ(store.KindOf("ratio"), Preferences::Kind::Float);
}

TEST_F(PreferencesTest, DeletesAreSavedToo) {
    Preferences store(File());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    // Deleting a key that was never set must do no harm to the others.
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(Preferences(File()).HasKey("a"));
    EXPECT_TRUE(Preferences(File()).HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(Preferences(File()).HasKey("b"));
}

TEST_F(PreferencesTest, ACorruptFileWarnsOnceAndStartsEmpty) {
    // Four ways to be corrupt: a truncated object, valid JSON whose root is an array, binary data,
    // and an empty file. The binary case passes its length, 9, because the literal starts with a
    // NUL that would otherwise end the string at once.
    for (const std::string& text : {std::string("{\"level\": 3,"), std::string("[1, 2]"),
                                    std::string("\x00\x01garbage", 9), std::string("")}) {
        SCOPED_TRACE(text);
        WriteFile(text);
        LogCapture log;
        Preferences store(File());
        EXPECT_FALSE(store.HasKey("level"));
        EXPECT_EQ(1u, log.Count(LogLevel::Warning, File().string()));
        // The warning is the only line of any level, so moving the file aside adds no second
        // message.
        EXPECT_EQ(1u, log.Lines().size());
        // Kept aside whole, named in the warning, and out of the way of the next write.
        std::vector<std::filesystem::path> kept;
        // The tail after "bad-" is left open, so the copy is found by its prefix.
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
            if (entry.path().filename().string().starts_with("preferences.json.bad-"))
                kept.push_back(entry.path());
        }
        ASSERT_EQ(kept.size(), 1u);
        std::string aside;
        ASSERT_TRUE(Files::Read(kept[0], aside));
        EXPECT_TRUE(aside == text);
        EXPECT_EQ(1u, log.Count(LogLevel::Warning, kept[0].filename().string()));
        // All four rounds share one folder; without this the next round would find two copies and
        // fail the count.
        std::filesystem::remove(kept[0]);
        store.SetInt("level", 4);  // the next write repairs the file
        EXPECT_EQ(4, Preferences(File()).GetInt("level"));
    }
}

// A folder, a FIFO or an oversized file in the store's place: one warning, an empty store, no
// wait; the next save cannot replace a folder, so the value lives on in memory only.
TEST_F(PreferencesTest, AFileThatIsNoPlainFileWarnsAndStartsEmptyAtOnce) {
    // Each obstacle gets a subfolder of its own, because the file name has to be the same for all
    // three.
    const auto folder = _folder.Path() / "folder";
    std::filesystem::create_directories(folder / "preferences.json");
    const auto fifo = _folder.Path() / "fifo";
    std::filesystem::create_directories(fifo);
    ASSERT_EQ(::mkfifo((fifo / "preferences.json").c_str(), 0600), 0);
    const auto big = _folder.Path() / "big";
    // Still valid JSON, but 12 bytes past the limit: 11 before the spaces and the closing brace
    // after them. Only its size can be the reason to refuse it.
    ASSERT_TRUE(
        Files::WriteAtomic(big / "preferences.json",
                           "{\"level\": 3" + std::string(Preferences::kFileLimit, ' ') + "}"));
    for (const auto& place : {folder, fifo, big}) {
        SCOPED_TRACE(place.string());
        LogCapture log;
        const auto start = std::chrono::steady_clock::now();
        Preferences store(place / "preferences.json");
        // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_FALSE(store.HasKey("level"));
        EXPECT_EQ(log.Count(LogLevel::Warning, "cannot be read"), 1u);
    }
}

TEST_F(PreferencesTest, OpeningRemovesTheTemporariesOfKilledRuns) {
    WriteFile("{\"level\": 6}");
    const auto stale = _folder.Path() / ".preferences.json.tmp.Ab12Cd";
    ASSERT_TRUE(Files::WriteAtomic(stale, "{\"level\": 7"));
    // Backdated because fresh temporaries are spared: another process might still be writing them.
    std::filesystem::last_write_time(
        stale, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    Preferences store(File());
    // Nothing has been saved yet, so opening the store alone did the cleaning.
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_EQ(store.GetInt("level"), 6);
    store.SetInt("level", 7);
    EXPECT_EQ(Preferences(File()).GetInt("level"), 7);
}

TEST_F(PreferencesTest, EntriesOfUnknownTypeAreSkippedAndTheRestKept) {
    // The value of "big" is 2 to the power 32, too large for an int; "flag" and "list" are of
    // types the store does not hold.
    WriteFile(R"({"level": 3, "list": [1], "big": 4294967296, "flag": true, "s": "x", "f": 2.5})");
    LogCapture log;
    const Preferences store(File());
    EXPECT_EQ(3, store.GetInt("level"));
    EXPECT_EQ("x", store.GetString("s"));
    EXPECT_EQ(2.5f, store.GetFloat("f"));
    EXPECT_FALSE(store.HasKey("list"));
    EXPECT_FALSE(store.HasKey("big"));
    // One warning covers all three entries, named in alphabetical order and not in the order of
    // the file.
    EXPECT_EQ(1u, log.Count(LogLevel::Warning, "\"big\", \"flag\", \"list\" not an integer"));
}

TEST_F(PreferencesTest, AMissingFileIsQuietAndNoFileIsWrittenUntilASet) {
    LogCapture log;
    Preferences store(File());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(std::filesystem::exists(File()));
    // The first set creates the file; opening a store alone must not.
    store.SetInt("level", 2);
    EXPECT_TRUE(std::filesystem::exists(File()));
}

TEST_F(PreferencesTest, NonFiniteFloatsAndInvalidTextDoNotBreakTheFile) {
    Preferences store(File());
    store.SetInt("level", 9);
    LogCapture log;
    // JSON has no way to write NaN, so the value is refused with a warning and the key stays
    // unset.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(store.HasKey("nan"));
    EXPECT_EQ(1u, log.Count(LogLevel::Warning, "nan"));
    // These bytes are not valid UTF-8. The file must still parse afterwards; only the key is
    // checked, not the text it comes back with.
    store.SetString("broken", "\xff\xfe");
    const Preferences restarted(File());
    EXPECT_EQ(9, restarted.GetInt("level"));
    EXPECT_TRUE(restarted.HasKey("broken"));
}

TEST_F(PreferencesTest, AFailedWriteKeepsTheOldFile) {
    Preferences store(File());
    store.SetInt("level", 5);
    // A store whose file sits under a plain file cannot write; the other store's file is intact.
    Preferences blocked(File() / "inside.json");
    // Created after both stores, so it hears only what the writes below report.
    LogCapture log;
    blocked.SetInt("level", 6);
    // The set takes effect in memory even though it could not be saved.
    EXPECT_EQ(6, blocked.GetInt("level"));
    EXPECT_FALSE(blocked.Save());
    // A lower bound, since the set and the explicit Save may each report the failure.
    EXPECT_GE(log.Count(LogLevel::Error, "inside.json"), 1u);
    EXPECT_EQ(5, Preferences(File()).GetInt("level"));
}

TEST_F(PreferencesTest, TheInstanceFollowsTheDataFolderOverride) {
    // Must come before the instance is used, so that it opens the test's folder and not the user's
    // own data.
    DataFolder::SetOverride(_folder.Path());
    Preferences& instance = Preferences::Instance();
    EXPECT_EQ(File(), instance.File());
    instance.SetInt("level", 12);
    EXPECT_EQ(12, Preferences(File()).GetInt("level"));

    const TempFolder other;
    DataFolder::SetOverride(other.Path());
    // The object stays the same while its contents change with the folder, so references held by
    // callers remain valid.
    EXPECT_EQ(&instance, &Preferences::Instance());
    EXPECT_FALSE(Preferences::Instance().HasKey("level"));  // a fresh folder, a fresh store
    DataFolder::SetOverride(_folder.Path());
    // Switching back finds the 12 that was saved in the first folder.
    EXPECT_EQ(12, Preferences::Instance().GetInt("level"));
    // The override is global and outlives this test; left in place, it would point later tests at
    // a folder the fixture has deleted.
    DataFolder::SetOverride({});
}

}  // namespace
}  // namespace Engine::Platform
