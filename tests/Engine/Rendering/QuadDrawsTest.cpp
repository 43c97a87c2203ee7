/*
 * Turns lists of rectangles into a sorted QuadList, has QuadDraws build draws from its batches,
 * and checks which batches ended up sharing a draw. Add writes each rectangle's place in the list
 * into uv.x, and Read gets it back from the output vertices, so drawing order is compared as lists
 * of small numbers. A batch may move into an earlier draw of its texture only when that can't
 * change what covers what.
 */
#include "Engine/Rendering/QuadDraws.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

using namespace Engine::Rendering;
using Engine::Math::Vector3;

namespace {

// A rectangle of screen pixels, x0..x1 by y0..y1, in texture `texture` of three.
struct Rect {
    int texture;
    float x0, y0, x1, y1;
};

// The batches each draw holds, in drawing order, by their place in the case's list.
using Draws = std::vector<std::vector<int>>;

class QuadDrawsTest : public ::testing::Test {
protected:
    // Apply matters here: QuadList treats a texture that was never applied as white, which would
    // make the three indistinguishable.
    QuadDrawsTest() {
        for (auto& texture : _textures) {
            auto made = std::make_shared<Texture>(1, 1);
            made->Apply();
            texture = made;
        }
    }

    // One batch per rectangle, each of its own sorting order so none joins its neighbour; a
    // batch's vertices carry its place in uv.x.
    void Add(QuadList& list, const std::vector<Rect>& rects) const {
        for (size_t i = 0; i < rects.size(); ++i) {
            const Rect& r = rects[i];
            // Mark is taken before the vertices go in, because Close needs the place where the
            // batch starts. Each rectangle is two triangles, six vertices, which is the step Read
            // moves by.
            const size_t first = list.Mark();
            for (const auto& [x, y] : {std::pair{r.x0, r.y0},
                                       {r.x1, r.y0},
                                       {r.x1, r.y1},
                                       {r.x0, r.y0},
                                       {r.x1, r.y1},
                                       {r.x0, r.y1}}) {
                SpriteVertex vertex;
                vertex.position = Vector3{x, y, 0.0f};
                vertex.uv.x = static_cast<float>(i);
                list.Vertices().push_back(vertex);
            }
            list.Close(QuadLayer::Screen, _textures[static_cast<size_t>(r.texture)], first, 0.0f,
                       static_cast<int>(i));
        }
        list.Sort();
    }

    // What the draws hold, read back from the vertices they were given, checking that each
    // draw is one texture's and its vertices follow the last draw's.
    Draws Read(const QuadDraws& draws, const std::vector<SpriteVertex>& out,
               const std::vector<Rect>& rects) const {
        // Expects the draws to fill the output from vertex 0 with no gaps, so it suits only a
        // build into an empty vector.
        Draws read;
        std::uint32_t next = 0;
        for (const QuadDraw& draw : draws.Draws()) {
            EXPECT_EQ(draw.first, next);
            next = draw.first + draw.count;
            std::vector<int>& batches = read.emplace_back();
            for (std::uint32_t v = draw.first; v < draw.first + draw.count; v += 6) {
                const int batch = static_cast<int>(out[v].uv.x);
                batches.push_back(batch);
                EXPECT_EQ(draw.texture, _textures[static_cast<size_t>(rects[batch].texture)]);
            }
        }
        EXPECT_EQ(next, out.size());
        return read;
    }

    std::shared_ptr<const Texture> _textures[3];
};

// A 100 x 100 pixel screen.
const Engine::Math::Matrix4 kScreen = glm::ortho(0.0f, 100.0f, 0.0f, 100.0f, -1.0f, 1.0f);

TEST_F(QuadDrawsTest, BatchesJoinTheLatestDrawOfTheirTextureUnlessSomethingBetweenOverlaps) {
    // In the second case batch 2 (12 to 20) overlaps batch 1 (5 to 15), so it can't slip beneath
    // it into draw 0 and starts its own. In the fifth, batch 3 is clear of draw 2 but meets draw 1
    // (55 to 65 against 50 to 60), and the search ends there. In the last, batch 0 lies left of x
    // 0 and batch 2 above y 100, so neither yields vertices.
    const struct {
        const char* name;
        std::vector<Rect> rects;
        Draws draws;
    } cases[] = {
        {"labels side by side share their draws",
         {{0, 0, 0, 10, 10}, {1, 2, 2, 8, 8}, {0, 20, 0, 30, 10}, {1, 22, 2, 28, 8}},
         {{0, 2}, {1, 3}}},
        {"an overlap in between keeps the order",
         {{0, 0, 0, 10, 10}, {1, 5, 5, 15, 15}, {0, 12, 12, 20, 20}},
         {{0}, {1}, {2}}},
        {"an earlier overlap with the same texture does not matter",
         {{0, 0, 0, 10, 10}, {1, 50, 50, 60, 60}, {0, 5, 5, 15, 15}},
         {{0, 2}, {1}}},
        {"the latest draw of the texture is joined",
         {{0, 0, 0, 10, 10}, {1, 20, 0, 30, 10}, {0, 25, 5, 35, 15}, {0, 70, 70, 80, 80}},
         {{0}, {1}, {2, 3}}},
        {"an overlap further back stops the search",
         {{0, 0, 0, 10, 10}, {1, 50, 50, 60, 60}, {2, 0, 0, 10, 10}, {0, 55, 55, 65, 65}},
         {{0}, {1}, {2}, {3}}},
        {"touching edges do not overlap",
         {{0, 0, 0, 10, 10}, {1, 10, 0, 20, 10}, {0, 20, 0, 30, 10}},
         {{0, 2}, {1}}},
        {"batches off the screen are left out",
         {{0, -30, 0, -20, 10}, {1, 0, 0, 10, 10}, {0, 0, 120, 10, 130}, {1, 40, 40, 50, 50}},
         {{1, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuadList list;
        Add(list, c.rects);
        QuadDraws draws;
        std::vector<SpriteVertex> out;
        draws.Build(list.Batches(QuadLayer::Screen), list.Vertices(), kScreen, out);
        EXPECT_EQ(Read(draws, out, c.rects), c.draws);
    }
}

TEST_F(QuadDrawsTest, ABatchReachingBehindTheCameraCoversEverything) {
    // A camera at the origin looking down -z; the rectangles' pixels become world x and y.
    const Engine::Math::Matrix4 camera =
        glm::perspective(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) *
        glm::translate(Engine::Math::Matrix4{1.0f}, Vector3{-50.0f, -50.0f, -60.0f});
    // At depth 60 the 90 degree view reaches 60 each way, so on a screen of -1 to 1 the rectangles
    // lie at about -0.83 to -0.67, 0.17 to 0.33 and 0.5 to 0.67. None overlap, so batch 2 may join
    // batch 0.
    const std::vector<Rect> rects = {{0, 0, 0, 10, 10}, {1, 60, 60, 70, 70}, {0, 80, 80, 90, 90}};
    for (const bool behind : {false, true}) {
        SCOPED_TRACE(behind ? "the middle batch reaches behind the camera" : "all in front");
        QuadList list;
        // Vertex 11 is the sixth of batch 1. Its w is -140, and dividing its x of 450 by that
        // gives about -3.2, so plain bounds of -3.2 to 0.33 would miss batch 2 and let it move
        // past. Such a batch therefore has to count as covering the whole screen.
        Add(list, rects);
        // The middle batch's last corner stands far behind the camera, off to the side.
        if (behind) list.Vertices()[11].position = Vector3{500.0f, 500.0f, 200.0f};
        QuadDraws draws;
        std::vector<SpriteVertex> out;
        draws.Build(list.Batches(QuadLayer::Screen), list.Vertices(), camera, out);
        EXPECT_EQ(Read(draws, out, rects), behind ? (Draws{{0}, {1}, {2}}) : (Draws{{0, 2}, {1}}));
    }
}

TEST_F(QuadDrawsTest, ABuildStartsAfreshAndAppendsToWhatTheCallerHolds) {
    const std::vector<Rect> first = {{0, 0, 0, 10, 10}, {1, 20, 20, 30, 30}, {0, 40, 40, 50, 50}};
    const std::vector<Rect> second = {{2, 0, 0, 10, 10}};
    // One QuadDraws and one output vector serve both builds: the draws are replaced while the
    // vertices grow. The first build leaves 18 vertices, so the second's only draw starts at 18
    // and the vector ends at 24.
    QuadDraws draws;
    std::vector<SpriteVertex> out;
    QuadList list;
    Add(list, first);
    draws.Build(list.Batches(QuadLayer::Screen), list.Vertices(), kScreen, out);
    ASSERT_EQ(draws.Draws().size(), 2u);
    list.Clear();
    Add(list, second);
    const size_t before = out.size();
    draws.Build(list.Batches(QuadLayer::Screen), list.Vertices(), kScreen, out);
    ASSERT_EQ(draws.Draws().size(), 1u);
    EXPECT_EQ(draws.Draws()[0].first, before);
    EXPECT_EQ(draws.Draws()[0].count, 6u);
    EXPECT_EQ(out.size(), before + 6);
}

}  // namespace
