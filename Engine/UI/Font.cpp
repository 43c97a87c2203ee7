/*
 * Turns font files into glyph atlases on demand. Get reads a file once and keeps the result, or
 * the failure, in a static map; FromAsset resolves an asset path, goes through Get, and remembers
 * the outcome under that path. GetAtlas then packs the characters 32..255 at one pixel size into a
 * square texture when that size is first asked for. The file's bytes stay in memory with the font,
 * because later atlases are rasterised from them.
 */
#include "Engine/UI/Font.h"

#include <algorithm>
#include <filesystem>
#include <map>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "Engine/Data/Assets.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/Log.h"

namespace Engine::UI {

namespace {
int atlasBuilds = 0;
constexpr int kFirst = 32;
constexpr int kCount = 256 - kFirst;  // 32..255; 127..159 are simply blank
}  // namespace

struct Font::Impl {
    // The info below keeps a pointer into these bytes, not a copy, so they must not change or move
    // once stbtt_InitFont has run.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::map<int, std::unique_ptr<Atlas>> atlases;
};

Font::~Font() = default;

const Font::Glyph& Font::Atlas::Get(const unsigned codepoint) const {
    // The fallback also keeps the index inside the array: 0x20AC becomes '?', which is 63.
    const unsigned index = codepoint < 256 && codepoint >= 32 ? codepoint : '?';
    return glyphs[index];
}

Font* Font::Get(const std::string_view file) {
    // Looked up by the view itself: a text asks for its font every frame it is laid out.
    static std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts;
    if (auto found = fonts.find(file); found != fonts.end()) return found->second.get();
    std::unique_ptr<Font> font(new Font());
    font->_impl = std::make_unique<Impl>();
    std::string contents;
    Platform::Files::Read(std::string(file), contents);
    font->_impl->data.assign(contents.begin(), contents.end());
    const unsigned char* bytes = font->_impl->data.data();
    // The emptiness test comes first, so stb never looks for a header in a file that gave no
    // bytes.
    if (font->_impl->data.empty() ||
        !stbtt_InitFont(&font->_impl->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0))) {
        Platform::Log::Error("Font {} cannot be read", file);
        // The null entry makes later calls return at the lookup above, without reading or logging
        // again.
        fonts.emplace(std::string(file), nullptr);
        return nullptr;
    }
    return fonts.emplace(std::string(file), std::move(font)).first->second.get();
}

Font* Font::FromAsset(const std::string& path) {
    static std::map<std::string, Font*> fonts;
    if (auto found = fonts.find(path); found != fonts.end()) return found->second;
    std::filesystem::path file;
    std::string error;
    Font* font = nullptr;
    if (Data::Assets::Locate(path, file, error))
        font = Get(file.string());
    else
        Platform::Log::Error("Font {} cannot be read: {}", path, error);
    return fonts.emplace(path, font).first->second;
}

Font* Font::Default(const bool bold) {
    return Get(bold ? kBoldFile : kRegularFile);
}

int Font::AtlasBuildCount() {
    return atlasBuilds;
}

const Font::Atlas& Font::GetAtlas(const int requestedSize) {
    const int pixelSize = std::clamp(requestedSize, 4, 256);
    // Keyed by the clamped size, so requests for 256 and 300 share one atlas.
    auto& slot = _impl->atlases[pixelSize];
    if (slot) return *slot;
    auto atlas = std::make_unique<Atlas>();
    atlas->pixelSize = pixelSize;
    // With this scale ascent minus descent comes to pixelSize, so LineHeight() is pixelSize plus
    // the scaled line gap.
    const float scale = stbtt_ScaleForPixelHeight(&_impl->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&_impl->info, &ascent, &descent, &gap);
    atlas->ascent = static_cast<float>(ascent) * scale;
    atlas->descent = static_cast<float>(descent) * scale;
    atlas->lineGap = static_cast<float>(gap) * scale;

    std::vector<stbtt_packedchar> packed(kCount);
    std::vector<unsigned char> bitmap;
    int side = 128;
    // Doubles the side from 128 until the whole range fits, going no further than 4096. Each try
    // starts from a cleared bitmap, since a failed one may have drawn some glyphs already.
    for (;; side *= 2) {
        bitmap.assign(static_cast<size_t>(side) * side, 0);
        stbtt_pack_context pack;
        stbtt_PackBegin(&pack, bitmap.data(), side, side, 0, 1, nullptr);
        const int ok =
            stbtt_PackFontRange(&pack, _impl->data.data(), 0, static_cast<float>(pixelSize), kFirst,
                                kCount, packed.data());
        stbtt_PackEnd(&pack);
        if (ok || side >= 4096) break;
    }
    // Row r of the bitmap becomes texture row r, so stb's t is our v unchanged.
    auto texture = std::make_shared<Rendering::Texture>(side, side);
    texture->name = "Font atlas";
    auto& pixels = texture->Pixels();
    for (size_t i = 0; i < bitmap.size(); ++i)
        pixels[i] = {255, 255, 255, bitmap[i]};
    texture->Apply();
    atlas->texture = std::move(texture);

    for (int i = 0; i < kCount; ++i) {
        float x = 0.0f, y = 0.0f;
        stbtt_aligned_quad q;
        // x and y start at 0 for each glyph, so the quad is relative to the pen; the final 0 keeps
        // its corners unrounded.
        stbtt_GetPackedQuad(packed.data(), side, side, i, &x, &y, &q, 0);
        Glyph& g = atlas->glyphs[static_cast<size_t>(kFirst + i)];
        // stb's y points down, so the signs flip and the edges swap: y0 = -8 and y1 = 2 become 8
        // at the top and -2 at the bottom. The t coordinates swap with them.
        g = {q.x0,  -q.y1, q.x1,
             -q.y0, q.s0,  q.t1,
             q.s1,  q.t0,  packed[static_cast<size_t>(i)].xadvance};
    }
    ++atlasBuilds;
    slot = std::move(atlas);
    return *slot;
}

}  // namespace Engine::UI
