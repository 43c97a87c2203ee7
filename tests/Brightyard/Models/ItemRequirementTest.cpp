/*
 * Checks the JSON form of an ItemRequirement: a write and read round trip, then the rejection of
 * an unknown item type and of counts outside 0 to 1000, each with an error that tells what was
 * wrong.
 */
#include "Brightyard/Models/ItemRequirement.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Data/RecordJson.h"

namespace Brightyard::Models {
namespace {

TEST(ItemRequirementTest, SavedWithItsThreeKeysInOrderAndReadBack) {
    // Count and completed differ, so swapping the two on the way out or back would show.
    const ItemRequirement requirement{Definitions::ItemType::Water, 4, 1};
    const std::string text = Engine::Data::RecordJson::Write(requirement, 0);
    EXPECT_EQ(text, R"({"type":1,"count":4,"completed":1})");

    ItemRequirement read;
    std::string error;
    ASSERT_TRUE(Engine::Data::RecordJson::Read(text, read, error)) << error;
    EXPECT_EQ(read.type, Definitions::ItemType::Water);
    EXPECT_EQ(read.count, 4);
    EXPECT_EQ(read.completed, 1);
}

TEST(ItemRequirementTest, AKindOutsideTheEnumerationFailsToRead) {
    ItemRequirement read;
    std::string error;
    EXPECT_FALSE(Engine::Data::RecordJson::Read(R"({"type": 7})", read, error));
    EXPECT_NE(error.find("type"), std::string::npos) << error;
}

// Counts size the tiles and loops of build areas; one past any real yard would overflow them.
TEST(ItemRequirementTest, CountsOutsideTheirRangeFailToRead) {
    // 1001 and -1 lie one step past the limits, the other two at the ends of a 32-bit int. Each
    // text holds a single field, so no other can cause the failure.
    for (const char* json : {R"({"count": 2147483647})", R"({"count": -1})",
                             R"({"completed": 1001})", R"({"completed": -2147483648})"}) {
        ItemRequirement read;
        std::string error;
        EXPECT_FALSE(Engine::Data::RecordJson::Read(json, read, error)) << json;
        EXPECT_NE(error.find("out of range: expected a number from 0 to 1000"), std::string::npos)
            << error;
    }
}

}  // namespace
}  // namespace Brightyard::Models
