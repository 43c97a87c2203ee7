// The progress file on its own: a record written whole and read back, no file or an empty one
// as no progress, a bad file kept aside under a name of its own, and the debug run's file
// apart from the player's.
#include "Brightyard/Manager/ProgressStore.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Platform/DataFolder.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/TempFolder.h"

namespace Brightyard::Manager {
namespace {

using Engine::Platform::LogLevel;

// The override makes the stores built in a test resolve their files inside a temporary folder, so
// no real progress is read or overwritten. It must be set before a store is used, and TearDown
// clears it while the folder still exists.
class ProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Platform::DataFolder::SetOverride(_folder.Path()); }
    void TearDown() override { Engine::Platform::DataFolder::SetOverride({}); }

    // Directory iteration has no specified order, so the names are sorted to compare equal from
    // run to run.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. A
    // failed read is reported and the test goes on with whatever text holds.
    static std::string Read(const std::filesystem::path& file) {
        std::string text;
        EXPECT_TRUE(Engine::Platform::Files::Read(file, text)) << file;
        return text;
    }

    Engine::Platform::TempFolder _folder;
};

// Compares a record with its reloaded copy field by field, then as text. A list that is present
// but empty must stay distinct from one that is absent: startingStackArea comes back with a value
// and no items, inventory without a value.
TEST_F(ProgressStoreTest, SavedRecordsLoadBackWithPresentEmptyListsKept) {
    const ProgressStore store = ProgressStore::Player();
    Models::SaveData data = Models::SaveData::DebugPreset();
    data.startingStackArea.emplace();  // saved, and empty
    data.paintingWallColors = std::vector<Engine::Math::Rgba8>{{1, 2, 3, 4}, {250, 0, 9, 255}};
    // The requirement is held by pointer, and the loaded record has an object of its own, so the
    // check below looks at completed, here 1, and not at the pointers.
    data.paintingWallRequirement = std::make_shared<Models::ItemRequirement>(
        Models::ItemRequirement{Definitions::ItemType::Paint, 3, 1});
    // Capturing starts before the save so that both the save and the load messages fall within it.
    Engine::Platform::LogCapture log;
    ASSERT_TRUE(store.Save(&data));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[HP] DATA SAVED"));
    const auto loaded = store.Load();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[HP] DATA LOADING (" + store.File().string() + ")"));
    ASSERT_TRUE(loaded.has_value());
    ASSERT_TRUE(loaded->startingStackArea.has_value());
    EXPECT_TRUE(loaded->startingStackArea->empty());
    EXPECT_FALSE(loaded->inventory.has_value());
    EXPECT_EQ(loaded->bicycleSupportCount, 4);
    EXPECT_EQ(*loaded->paintProducerOutput, *data.paintProducerOutput);
    EXPECT_EQ(*loaded->paintingWallColors, *data.paintingWallColors);
    EXPECT_EQ(loaded->paintingWallRequirement->completed, 1);
    // Writing the loaded record out again must give exactly the file's text, which also covers
    // written fields that have no expectation of their own.
    EXPECT_EQ(ProgressStore::Text(&*loaded), Read(store.File()));
    // No temporary is left beside the file, and none of a killed save blocks the next.
    EXPECT_EQ(Names(), std::vector<std::string>{"data.json"});
}

TEST_F(ProgressStoreTest, NoFileOrAnEmptyOneIsNoProgressAndNoWarning) {
    const ProgressStore store = ProgressStore::Player();
    Engine::Platform::LogCapture log;
    EXPECT_FALSE(store.Load().has_value());
    // Spaces and a newline count as empty too. The file must still be there afterwards, since it
    // is not treated as a bad one and moved aside.
    ASSERT_TRUE(Engine::Platform::Files::WriteAtomic(store.File(), "  \n"));
    EXPECT_FALSE(store.Load().has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0u);
    EXPECT_TRUE(std::filesystem::exists(store.File()));
}

TEST_F(ProgressStoreTest, NoRecordEmptiesTheFile) {
    const ProgressStore store = ProgressStore::Player();
    ASSERT_TRUE(store.Save(Models::SaveData::DebugPreset()));
    // Saving null succeeds and leaves an empty file in place instead of deleting it: Read below
    // expects the file to open. The record saved first makes sure there is something to empty.
    ASSERT_TRUE(store.Save(nullptr));
    EXPECT_EQ(Read(store.File()), "");
    EXPECT_FALSE(store.Load().has_value());
}

// Two bad files in the same second are both kept, each under its own name, each with one
// warning that names where it went.
TEST_F(ProgressStoreTest, BadFilesAreKeptAsideUnderNamesOfTheirOwn) {
    const ProgressStore store = ProgressStore::Player();
    // Both texts are well-formed JSON, so it is their content that gets them refused: one is an
    // array at the top level, the other has a bare number in its inventory.
    const std::string texts[] = {"[1, 2]", "{\"inventory\": [7]}"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(Engine::Platform::Files::WriteAtomic(store.File(), text));
        // A new capture for each text keeps the expected count at one in both passes.
        Engine::Platform::LogCapture log;
        EXPECT_FALSE(store.Load().has_value()) << text;
        ASSERT_EQ(log.Count(LogLevel::Warning, "data.json.bad-"), 1u) << text;
        // The bad file has left its old name, so the next pass writes a new data.json.
        EXPECT_FALSE(std::filesystem::exists(store.File()));
    }
    std::vector<std::string> kept;
    for (const std::string& name : Names()) {
        EXPECT_TRUE(name.starts_with("data.json.bad-")) << name;
        kept.push_back(Read(_folder.Path() / name));
    }
    // The names need not sort in the order the files were written, so the contents are sorted
    // instead. The expected order is that of texts, because '[' sorts before '{'.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{texts[0], texts[1]}));
}

// Nothing here waits between the background save and the load, so Load itself has to return what
// was just handed over. The second save passes no record, and the load after it must not bring
// back the earlier one with its 3 stations.
TEST_F(ProgressStoreTest, ABackgroundSaveIsOnDiskForTheNextLoad) {
    const ProgressStore store = ProgressStore::Player();
    Models::SaveData data;
    data.bicycleSupportCount = 3;
    store.SaveInBackground(data);
    const auto loaded = store.Load();
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->bicycleSupportCount, 3);
    store.SaveInBackground(std::nullopt);
    EXPECT_FALSE(store.Load().has_value());
}

// The debug record is saved last, so with a shared file the player's load would give 4 stations
// instead of 0. The two files sit in the same folder and differ by name.
TEST_F(ProgressStoreTest, TheDebugRunsFileIsNotThePlayers) {
    ASSERT_TRUE(ProgressStore::Player().Save(Models::SaveData{}));
    ASSERT_TRUE(ProgressStore::Debug().Save(Models::SaveData::DebugPreset()));
    EXPECT_EQ(ProgressStore::Player().File().parent_path(),
              ProgressStore::Debug().File().parent_path());
    EXPECT_EQ(ProgressStore::Player().Load()->bicycleSupportCount, 0);
    EXPECT_EQ(ProgressStore::Debug().Load()->bicycleSupportCount, 4);
}

}  // namespace
}  // namespace Brightyard::Manager
