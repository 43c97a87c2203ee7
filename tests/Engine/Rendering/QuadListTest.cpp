/*
 * Feeds triangles into a QuadList and checks how it groups them into batches and how Sort orders
 * those batches. The helper adds three vertices at a time, so a batch's first value tells which
 * triangle began it: the first starts at 0, the second at 3. The expected results are written in
 * those numbers.
 */
#include "Engine/Rendering/QuadList.h"

#include <gtest/gtest.h>

using namespace Engine::Rendering;

namespace {

// Appends one triangle and closes it.
void Triangle(QuadList& list, const QuadLayer layer, const std::shared_ptr<const Texture>& texture,
              const float depth, const int order) {
    const size_t first = list.Mark();
    for (int i = 0; i < 3; ++i)
        list.Vertices().push_back(SpriteVertex{});
    list.Close(layer, texture, first, depth, order);
}

TEST(QuadListTest, ContinuingTrianglesJoinTheLastBatchOnlyWhenNothingDrawnDiffers) {
    auto picture = std::make_shared<Texture>(2, 2);
    picture->Apply();
    const auto unapplied = std::make_shared<const Texture>(2, 2);
    QuadList list;
    Triangle(list, QuadLayer::World, picture, 5.0f, 0);
    Triangle(list, QuadLayer::World, picture, 5.0f, 0);    // joins
    Triangle(list, QuadLayer::World, picture, 4.0f, 0);    // another depth
    Triangle(list, QuadLayer::World, nullptr, 4.0f, 0);    // another texture: white
    Triangle(list, QuadLayer::World, unapplied, 4.0f, 0);  // never applied reads as white: joins
    Triangle(list, QuadLayer::Screen, nullptr, 0.0f, 1);
    Triangle(list, QuadLayer::World, nullptr, 4.0f, 0);  // not contiguous with its layer's last
    const auto& world = list.Batches(QuadLayer::World);
    ASSERT_EQ(world.size(), 4u);
    // The first two triangles make 6 vertices, the third 3, and the null and unapplied ones
    // another 6. The screen triangle then takes 15 to 17, so the last world triangle starts at 18
    // and can't extend a range that ended before 15.
    EXPECT_EQ(world[0].count, 6u);
    EXPECT_EQ(world[1].count, 3u);
    EXPECT_EQ(world[2].count, 6u);
    EXPECT_EQ(world[2].texture, Texture::White());
    EXPECT_EQ(world[3].first, 18u);
    ASSERT_EQ(list.Batches(QuadLayer::Screen).size(), 1u);
    EXPECT_EQ(list.Batches(QuadLayer::Screen)[0].first, 15u);
    list.Clear();
    EXPECT_TRUE(list.Vertices().empty());
    EXPECT_TRUE(list.Batches(QuadLayer::World).empty());
}

TEST(QuadListTest, SortPutsTheWorldFarthestFirstAndTheScreenByOrderTiesKeepingTheirTurn) {
    auto a = std::make_shared<Texture>(1, 1), b = std::make_shared<Texture>(1, 1);
    a->Apply();
    b->Apply();
    QuadList list;
    // Alternating textures, so no two neighbours join.
    Triangle(list, QuadLayer::World, a, 1.0f, 0);
    Triangle(list, QuadLayer::World, b, 3.0f, 0);
    Triangle(list, QuadLayer::World, a, 1.0f, 0);
    Triangle(list, QuadLayer::World, b, 2.0f, 0);
    Triangle(list, QuadLayer::Screen, a, 0.0f, 2);
    Triangle(list, QuadLayer::Screen, b, 0.0f, -1);
    Triangle(list, QuadLayer::Screen, a, 0.0f, 2);
    list.Sort();
    std::vector<std::uint32_t> world, screen;
    for (const QuadBatch& batch : list.Batches(QuadLayer::World))
        world.push_back(batch.first);
    for (const QuadBatch& batch : list.Batches(QuadLayer::Screen))
        screen.push_back(batch.first);
    // World depths 1, 3, 1, 2 start at 0, 3, 6, 9, so farthest first gives 3, 9, then 0 before 6
    // as they were added. Screen orders 2, -1, 2 start at 12, 15, 18 and sort lowest first.
    EXPECT_EQ(world, (std::vector<std::uint32_t>{3, 9, 0, 6}));
    EXPECT_EQ(screen, (std::vector<std::uint32_t>{15, 12, 18}));
}

}  // namespace
