/*
 * Checks the glyph quads a Text emits, the font atlas behind them and the placement of the text
 * block. The fixture gives a label a 400 x 200 rectangle and font size 40; tests change the string
 * or alignment and call Populate again, which returns a fresh vertex list. Vertices are counted in
 * sixes, one quad of two triangles per visible glyph.
 */
#include "Engine/UI/Text.h"

#include <gtest/gtest.h>

#include "Engine/Core/Runtime.h"
#include "Engine/UI/RectLayout.h"

using namespace Engine::UI;

namespace {

class TextTest : public testing::Test {
protected:
    void SetUp() override {
        auto& object = runtime.ActiveScene().CreateObject("Label");
        object.AttachComponent<RectLayout>().sizeDelta = {400, 200};
        text = &object.AttachComponent<Text>();
        text->fontSize = 40;
    }
    std::vector<Engine::Rendering::SpriteVertex> Populate(const float pixelsPerUnit = 1.0f) {
        std::vector<Engine::Rendering::SpriteVertex> out;
        text->Populate(out, pixelsPerUnit);
        return out;
    }
    Engine::Core::Runtime runtime;
    Text* text = nullptr;
};

TEST_F(TextTest, OneQuadPerVisibleGlyphSampledFromAnAtlasBuiltOncePerSize) {
    text->SetText("A b");
    const auto first = Populate();
    EXPECT_EQ(first.size(), 12u);  // the space has no quad
    // The counter is static and may already include other tests' atlases, so only its change from
    // here matters. It is read after the first Populate, once the atlas for size 40 exists.
    const int builds = Font::AtlasBuildCount();
    Populate();
    text->SetText("other text");
    Populate();
    EXPECT_EQ(Font::AtlasBuildCount(), builds);
    Populate(2.0f);  // a screen twice as dense rasterises at 80 pixels
    EXPECT_EQ(Font::AtlasBuildCount(), builds + 1);
    EXPECT_NE(text->MainTexture(), Engine::Rendering::Texture::White());
    EXPECT_EQ(text->MainTexture()->ApplyCount(), 1);
    for (const auto& v : first) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    text->SetText("Wide label");
    const auto size = text->PreferredSize();
    EXPECT_GT(size.x, 100.0f);
    // Being narrower than the 400 unit rect leaves the block room to move, so left and right
    // alignment give different bounds.
    EXPECT_LT(size.x, 400.0f);
    // Populates anew on each call, so it measures the alignment set just before. With no vertices
    // the 1e9 start values would come back.
    auto bounds = [this] {
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const auto& v : Populate()) {
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        }
        return std::array<float, 4>{minX, maxX, minY, maxY};
    };
    text->alignment = TextAnchor::UpperLeft;
    auto b = bounds();
    // The rect spans -200..200 by -100..100. The horizontal tolerance leaves room for the gap
    // between a glyph's origin and its ink.
    EXPECT_NEAR(b[0], -200.0f, 5.0f);
    EXPECT_LE(b[3], 100.0f);
    EXPECT_GT(b[3], 60.0f);
    text->alignment = TextAnchor::LowerRight;
    b = bounds();
    EXPECT_NEAR(b[1], 200.0f, 5.0f);
    EXPECT_GE(b[2], -100.0f - 1e-3f);
    EXPECT_LT(b[2], -60.0f);
    text->alignment = TextAnchor::MiddleCenter;
    b = bounds();
    EXPECT_NEAR((b[0] + b[1]) * 0.5f, 0.0f, 3.0f);

    text->SetText("two\nlines");
    // `size` was measured on a single line, so a line break adds exactly one more line height.
    EXPECT_NEAR(text->PreferredSize().y, size.y * 2.0f, 1e-3f);
}

TEST_F(TextTest, UnknownCharactersAndBrokenBytesDoNotBreakTheLayout) {
    text->SetText("\xE2\x82\xAC \xC3\xA9 \xFF");  // euro (outside the atlas), e acute, a stray byte
    // Three visible characters give 3 * 6 = 18 vertices: the euro sign and the stray byte each
    // still take one quad, and the two spaces take none.
    EXPECT_EQ(Populate().size(), 18u);
    text->SetText("");
    EXPECT_TRUE(Populate().empty());
}

}  // namespace
