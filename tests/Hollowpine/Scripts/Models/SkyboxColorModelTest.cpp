/*
 * Checks the zero defaults of the skybox colour record and that reading JSON sets the colour the
 * data names and leaves the other alone.
 */
#include "Hollowpine/Scripts/Models/SkyboxColorModel.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/Data/RecordJson.h"

namespace Hollowpine::Scripts::Models {
namespace {

using Engine::Math::Color;

TEST(SkyboxColorModelTest, ColoursStartAtZeroAndAColourLeftOutOfTheDataStaysZero) {
    const SkyboxColorModel fresh;
    EXPECT_EQ(fresh.TopColor, Color(0.0f));
    EXPECT_EQ(fresh.BottomColor, Color(0.0f));

    SkyboxColorModel read;
    std::string error;
    ASSERT_TRUE(Engine::Data::RecordJson::Read(R"({"TopColor": "#3366FF"})", read, error)) << error;
    // Two hex digits make one channel, and with no digits for alpha it reads as 255.
    EXPECT_EQ(Engine::Math::ToRgba8(read.TopColor), Engine::Math::Rgba8(0x33, 0x66, 0xFF, 255));
    EXPECT_EQ(read.BottomColor, Color(0.0f));
}

}  // namespace
}  // namespace Hollowpine::Scripts::Models
