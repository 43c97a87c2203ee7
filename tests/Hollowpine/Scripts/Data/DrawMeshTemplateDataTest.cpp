/*
 * Builds a draw mesh template in both supported ways, from points and options in code and from a
 * JSON file, and checks that the same fields are filled either way. The in-memory path needs no
 * asset, while the file path goes through Assets and the fixture's root.
 */
#include "Hollowpine/Scripts/Data/DrawMeshTemplateData.h"

#include <gtest/gtest.h>

#include "Engine/Data/Assets.h"
#include "KitDataFixture.h"

namespace Hollowpine::Scripts::Data {
namespace {

using Engine::Data::Assets;
using Engine::Math::Vector3;

using DrawMeshTemplateDataTest = KitDataFixture;

TEST_F(DrawMeshTemplateDataTest, MadeInMemoryOrReadFromAFile) {
    Helpers::PointsToMeshOptions options;
    options.PivotPosition = {1, 2, 3};
    options.WidthMultiply = 0.25f;
    options.SkipStep = 2;
    const auto made = DrawMeshTemplateData::Create({{1, 2, 3}, {4, 5, 6}}, options);
    // Order matters here: vector equality compares the points one by one.
    EXPECT_EQ(made->points, (std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(made->options.PivotPosition, Vector3(1, 2, 3));
    EXPECT_EQ(made->options.WidthMultiply, 0.25f);
    EXPECT_EQ(made->options.SkipStep, 2);

    std::string error;
    const auto loaded = Assets::Load<DrawMeshTemplateData>("draw/Corner.json", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->points.size(), 3u);
    EXPECT_EQ(loaded->options.PivotPosition, Vector3(10, 10, 0));
    EXPECT_EQ(loaded->options.WidthMultiply, 0.5f);
}

}  // namespace
}  // namespace Hollowpine::Scripts::Data
