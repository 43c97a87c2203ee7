/*
 * Checks how producer level records come out of JSON and which ones are refused. One test goes the
 * whole way through a file on disk and the asset loader, while the others hand short literals
 * straight to RecordJson::Read. The refusals must report the file label, the field's path with its
 * level index, and the reason, so the checks search the error text for all three together.
 */
#include "Brightyard/Data/ProducerData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Data/Assets.h"
#include "Engine/Data/RecordJson.h"

namespace Brightyard::Data {
namespace {

TEST(ProducerDataTest, ReadsTheLevelTableFromItsAssetFile) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / "brightyard-producer-data-test";
    std::filesystem::create_directories(root / "data");
    // The stream is a temporary that dies at the end of this statement, so the file is flushed and
    // closed before Load opens it.
    std::ofstream(root / "data/Water.json") << R"({
        "produceItemPoolTag": "Water",
        "levelDatas": [
            {"produceDuration": 4, "inputLimit": 3, "outputLimit": 5, "supportLimit": 0,
             "color": "#3080FF"},
            {"produceDuration": 3.5, "inputLimit": 4, "outputLimit": 6, "supportLimit": 2}
        ]})";
    Engine::Data::Assets::SetRoot(root);
    std::string error;
    const auto data = Engine::Data::Assets::Load<ProducerData>("data/Water.json", error);
    // The root is put back, the assets are cleared and the folder is removed before the first
    // ASSERT, because a failing ASSERT leaves the test at once and would skip them. The checks
    // below still read data after Clear, so the handle has to keep its record alive by itself.
    Engine::Data::Assets::SetRoot({});
    Engine::Data::Assets::Clear();
    std::filesystem::remove_all(root);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->produceItemPoolTag, "Water");
    ASSERT_EQ(data->levelDatas.size(), 2u);
    EXPECT_FLOAT_EQ(data->levelDatas[0].produceDuration, 4.0f);
    EXPECT_EQ(data->levelDatas[0].outputLimit, 5);
    EXPECT_NEAR(data->levelDatas[0].color.b, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(data->levelDatas[1].produceDuration, 3.5f);
    EXPECT_EQ(data->levelDatas[1].inputLimit, 4);
    EXPECT_EQ(data->levelDatas[1].supportLimit, 2);
}

TEST(ProducerDataTest, LimitsOutsideTheirRangeFailNamingTheLevel) {
    ProducerData read;
    std::string error;
    EXPECT_FALSE(Engine::Data::RecordJson::Read(
        R"({"levelDatas": [{"inputLimit": 3}, {"outputLimit": -5}]})", read, error, "Water.json"));
    // Levels are counted from 0, so the bad limit in the second record is reported as
    // levelDatas[1].
    EXPECT_NE(error.find("Water.json: field \"levelDatas[1].outputLimit\": out of range"),
              std::string::npos)
        << error;
}

// A level record no machine could finish its items by does not load.
TEST(ProducerDataTest, ALevelThatWouldNeverProduceDoesNotLoad) {
    struct Case {
        const char* record;
        const char* why;  // empty: it loads
    };
    // Each record becomes the only level of a table, hence index 0 in every message. 1e-308 is
    // above zero as a double but turns into zero as a float, so a plain check for a positive
    // double would let it through.
    const Case cases[] = {
        {R"({"produceDuration": 0.1, "outputLimit": 1})", ""},
        {R"({"produceDuration": 600, "outputLimit": 1000})", ""},
        {R"({"produceDuration": 0})", "\"levelDatas[0].produceDuration\": out of range"},
        {R"({"produceDuration": -3})", "\"levelDatas[0].produceDuration\": out of range"},
        {R"({"produceDuration": 1e-308})", "\"levelDatas[0].produceDuration\": out of range"},
        {R"({"produceDuration": 2147483648})", "\"levelDatas[0].produceDuration\": out of range"},
        {R"({"outputLimit": 0})", "\"levelDatas[0].outputLimit\": out of range"},
    };
    for (const Case& c : cases) {
        ProducerData read;
        std::string error;
        const bool loaded = Engine::Data::RecordJson::Read(
            R"({"levelDatas": [)" + std::string(c.record) + "]}", read, error, "Battery.json");
        if (*c.why == '\0') {
            EXPECT_TRUE(loaded) << c.record << ": " << error;
            continue;
        }
        EXPECT_FALSE(loaded) << c.record;
        EXPECT_NE(error.find(std::string("Battery.json: field ") + c.why), std::string::npos)
            << error;
    }
}

}  // namespace
}  // namespace Brightyard::Data
