/*
 * Checks that a JSON table gives layers their names and that faulty tables are reported. The
 * fixture makes an empty temporary folder the assets root; each test writes its tables there,
 * applies them and asks Layers or the captured log for the result. Layer names are static state,
 * so TearDown empties the two that were used.
 */
#include "Engine/Data/LayerTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Core/Layers.h"
#include "Engine/Data/Assets.h"
#include "Engine/Platform/Log.h"

namespace Engine::Data {
namespace {

namespace fs = std::filesystem;

class LayerTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / "brightyard-layer-table";
        // Removes whatever an interrupted run may have left behind.
        fs::remove_all(root);
        fs::create_directories(root);
        Assets::SetRoot(root);
    }
    void TearDown() override {
        Assets::SetRoot({});
        Core::Layers::SetName(9, "");
        Core::Layers::SetName(10, "");
        fs::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) {
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // a table is applied.
        std::ofstream(root / name) << text;
    }
    fs::path root;  // each test names its own files: loaded assets are cached by path
};

TEST_F(LayerTableTest, NamesTheLayersOfTheTable) {
    Write("names.json",
          R"({"layers": [{"layer": 9, "name": "Crate"}, {"layer": 10, "name": "Puddle"}]})");
    EXPECT_TRUE(LayerTable::Apply("names.json"));
    EXPECT_EQ(Core::Layers::NameToLayer("Crate"), 9);
    EXPECT_EQ(Core::Layers::GetMask({"Puddle"}), 1u << 10);
}

TEST_F(LayerTableTest, BadEntriesAndFilesSayWhyAndKeepTheRest) {
    // The bad entry comes first, so finding "Crate" afterwards shows that the rest of the table
    // was still applied, although Apply returns false.
    Write("mixed.json",
          R"({"layers": [{"layer": 40, "name": "Far"}, {"layer": 9, "name": "Crate"}]})");
    // Has to exist before Apply runs in order to catch its messages.
    Platform::LogCapture log;
    EXPECT_FALSE(LayerTable::Apply("mixed.json"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "layer 40 \"Far\""));
    EXPECT_EQ(Core::Layers::NameToLayer("Crate"), 9);

    Write("broken.json", "{\"layers\": [");
    EXPECT_FALSE(LayerTable::Apply("broken.json"));
    EXPECT_FALSE(LayerTable::Apply("missing.json"));
    // One message for the cut-off text and one for the file that does not exist; the bad entry
    // above is not counted among them.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "Layer names not loaded"), 2u);
}

}  // namespace
}  // namespace Engine::Data
