/*
 * Lays out a label as textured quads, two triangles per visible glyph. AtlasFor picks the font and
 * an atlas for the on-screen pixel size; LineWidth and LineCount measure in that atlas's pixels,
 * and PreferredSize and Populate scale the result back to canvas units. Both leave the atlas in
 * _lastAtlas, where MainTexture finds the texture to draw with.
 */
#include "Engine/UI/Text.h"

#include <cmath>

#include "Engine/Data/Components.h"

namespace Engine::UI {

using Math::Vector2;
using Rendering::SpriteVertex;

namespace {

// Decodes one UTF-8 character at `i` and moves past it; malformed bytes read as '?'.
unsigned NextCodepoint(const std::string& text, size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i++]);
    if (byte < 0x80) return byte;
    // The lead byte tells how many continuation bytes follow; a stray continuation byte gives -1.
    // For C3 A9, extra is 1, the mask leaves 3, and 3 * 64 + 0x29 makes 233, an e with an acute
    // accent.
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
    if (extra < 0) return '?';
    unsigned codepoint = byte & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks a sequence is not consumed, so a newline after a cut-off character
        // still ends the line.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return '?';
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return codepoint;
}

float LineWidth(const std::string& text, size_t start, const Font::Atlas& atlas) {
    float width = 0.0f;
    for (size_t i = start; i < text.size() && text[i] != '\n';) {
        width += atlas.Get(NextCodepoint(text, i)).advance;
    }
    return width;
}

int LineCount(const std::string& text) {
    // Starts at one, so empty text takes one line's height and a trailing newline adds an empty
    // line.
    int lines = 1;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

}  // namespace

Font* Text::CurrentFont() const {
    // A font file takes precedence over `bold`, which only chooses between the default fonts.
    return fontFile.empty() ? Font::Default(bold) : Font::FromAsset(fontFile);
}

const Font::Atlas* Text::AtlasFor(const float pixelsPerUnit) {
    Font* font = CurrentFont();
    if (!font) return nullptr;
    const int pixels = static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelsPerUnit));
    _lastAtlas = &font->GetAtlas(pixels);
    return _lastAtlas;
}

// Call after Populate, so that the texture is the one its vertices' coordinates refer to; until an
// atlas has been fetched, the base class answers.
const std::shared_ptr<const Rendering::Texture>& Text::MainTexture() const {
    return _lastAtlas ? _lastAtlas->texture : Graphic::MainTexture();
}

Vector2 Text::PreferredSize(const float pixelsPerUnit) {
    const Font::Atlas* atlas = AtlasFor(pixelsPerUnit);
    if (!atlas) return Vector2{0.0f};
    // Divides by the atlas's real pixel size, not by pixelsPerUnit, since AtlasFor rounds:
    // fontSize 10 at 1.25 asks for 13 pixels, not 12.5.
    const float unitsPerPixel = static_cast<float>(fontSize) / static_cast<float>(atlas->pixelSize);
    float widest = 0.0f;
    for (size_t start = 0;;) {
        widest = std::max(widest, LineWidth(_text, start, *atlas));
        const size_t end = _text.find('\n', start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return Vector2{widest, atlas->LineHeight() * static_cast<float>(LineCount(_text))} *
           unitsPerPixel;
}

void Text::Populate(std::vector<SpriteVertex>& out, const float pixelsPerUnit) {
    const Font::Atlas* atlas = AtlasFor(pixelsPerUnit);
    if (!atlas || _text.empty()) return;
    const float unit = static_cast<float>(fontSize) / static_cast<float>(atlas->pixelSize);
    const Rendering::Rect rect = LocalRect();
    // Relies on TextAnchor's order, three columns per row from the top: MiddleRight is 5, so
    // column 2 and row 1.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float blockHeight = atlas->LineHeight() * static_cast<float>(LineCount(_text)) * unit;
    // y grows upwards. For a rectangle from -50 to 50 and a block 40 high, the middle row gives a
    // top of 20, so the text spans 20 to -20.
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.y + (rect.height + blockHeight) * 0.5f
                                 : rect.y + blockHeight;
    float baseline = top - atlas->ascent * unit;
    // At the last line i stops at the text's size, so start becomes size + 1 and the loop ends.
    for (size_t start = 0; start <= _text.size();) {
        const float width = LineWidth(_text, start, *atlas) * unit;
        float pen = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - width) * 0.5f
                                  : rect.x + rect.width - width;
        size_t i = start;
        while (i < _text.size() && _text[i] != '\n') {
            const Font::Glyph& g = atlas->Get(NextCodepoint(_text, i));
            // A glyph without width, such as a space, adds no quad but still moves the pen.
            if (g.x1 > g.x0) {
                const SpriteVertex a{
                    {pen + g.x0 * unit, baseline + g.y0 * unit, 0}, {g.u0, g.v0}, color};
                const SpriteVertex b{
                    {pen + g.x0 * unit, baseline + g.y1 * unit, 0}, {g.u0, g.v1}, color};
                const SpriteVertex c{
                    {pen + g.x1 * unit, baseline + g.y1 * unit, 0}, {g.u1, g.v1}, color};
                const SpriteVertex d{
                    {pen + g.x1 * unit, baseline + g.y0 * unit, 0}, {g.u1, g.v0}, color};
                out.insert(out.end(), {a, b, c, a, c, d});
            }
            pen += g.advance * unit;
        }
        baseline -= atlas->LineHeight() * unit;
        start = i + 1;
    }
}

void Text::Declare(Data::TypeDeclaration<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::fontSize)
        .Range(1, 512)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("fontFile", &Text::fontFile);
}

}  // namespace Engine::UI

ENGINE_COMPONENT(Engine::UI::Text);
