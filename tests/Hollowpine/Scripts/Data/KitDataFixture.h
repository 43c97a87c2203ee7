#pragma once
// The kit's data tests read their assets from fixtures/ beside them, in a fresh asset cache.
#include <gtest/gtest.h>

#include <filesystem>

#include "Engine/Data/Assets.h"

namespace Hollowpine::Scripts::Data {

class KitDataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Data::Assets::SetRoot(std::filesystem::path(BRIGHTYARD_TESTS_DIR) /
                                      "Hollowpine/Scripts/Data/fixtures");
        Engine::Data::Assets::Clear();
    }
    void TearDown() override {
        Engine::Data::Assets::Clear();
        Engine::Data::Assets::SetRoot({});
    }
};

}  // namespace Hollowpine::Scripts::Data
