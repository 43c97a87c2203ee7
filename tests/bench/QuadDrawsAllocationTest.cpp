// Merging a frame's quad batches into draws takes no heap memory once the largest frame has
// been merged: the renderer does it every frame.
#include "bench/AllocationCounter.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>

#include "Engine/Rendering/QuadDraws.h"

namespace {

using namespace Engine::Rendering;

TEST(QuadDrawsAllocationTest, AFrameMergesWithoutAllocatingAfterTheFirst) {
    std::shared_ptr<const Texture> textures[3];
    for (auto& texture : textures) {
        auto made = std::make_shared<Texture>(1, 1);
        made->Apply();
        texture = made;
    }
    // Labels across the screen: a pill, an icon and a text each, every other one overlapping
    // its neighbour, so some batches merge and some do not.
    QuadList list;
    for (int label = 0; label < 12; ++label) {
        for (int part = 0; part < 3; ++part) {
            const size_t first = list.Mark();
            const float x = static_cast<float>(label * 7 + part), y = static_cast<float>(label % 4);
            for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f},
                                         {9.0f, 0.0f},
                                         {9.0f, 5.0f},
                                         {0.0f, 0.0f},
                                         {9.0f, 5.0f},
                                         {0.0f, 5.0f}}) {
                SpriteVertex vertex;
                vertex.position = {x + dx, y * 20.0f + dy, 0.0f};
                list.Vertices().push_back(vertex);
            }
            list.Close(QuadLayer::Screen, textures[part], first, 0.0f, label * 3 + part);
        }
    }
    list.Sort();
    const Engine::Math::Matrix4 screen = glm::ortho(0.0f, 100.0f, 0.0f, 100.0f, -1.0f, 1.0f);
    QuadDraws draws;
    std::vector<SpriteVertex> out;
    draws.Build(list.Batches(QuadLayer::Screen), list.Vertices(), screen, out);
    ASSERT_GT(draws.Draws().size(), 3u);
    ASSERT_LT(draws.Draws().size(), list.Batches(QuadLayer::Screen).size());
    const long before = Bench::allocations.load();
    for (int frame = 0; frame < 30; ++frame) {
        out.clear();
        draws.Build(list.Batches(QuadLayer::Screen), list.Vertices(), screen, out);
    }
    EXPECT_EQ(Bench::allocations.load() - before, 0);
}

}  // namespace
