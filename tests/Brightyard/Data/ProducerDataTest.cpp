/*
 * Checks how producer records are read from JSON. One test writes a file to a temporary folder and
 * loads it through the asset loader; the other hands text straight to the record reader and looks
 * at the error. The asset root is global state, so the first test puts it back before checking
 * what it read.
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
    // Put back before the assertions, because a failed ASSERT leaves the test at once. The record
    // is read after Clear, so the returned handle must keep it alive.
    Engine::Data::Assets::SetRoot({});
    Engine::Data::Assets::Clear();
    std::filesystem::remove_all(root);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->produceItemPoolTag, "Water");
    ASSERT_EQ(data->levelDatas.size(), 2u);
    EXPECT_FLOAT_EQ(data->levelDatas[0].produceDuration, 4.0f);
    EXPECT_EQ(data->levelDatas[0].outputLimit, 5);
    // The blue byte FF gives 255 / 255 = 1.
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
    // Entries count from zero, so -5 in the second one is reported as levelDatas[1].
    EXPECT_NE(error.find("Water.json: field \"levelDatas[1].outputLimit\": out of range"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace Brightyard::Data
