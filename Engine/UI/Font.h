#pragma once
// A TrueType font rasterised with stb_truetype into glyph atlases, one per pixel size, each
// built once and kept. Covers printable ASCII and Latin-1; other characters show as '?'.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Rendering/Texture.h"

namespace Engine::UI {

class Font {
public:
    struct Glyph {
        // Quad corners relative to the pen on the baseline, pixels, y up.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Texture coordinates of the quad's lower-left and upper-right corners.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };
    struct Atlas {
        int pixelSize = 0;
        float ascent = 0, descent = 0, lineGap = 0;  // pixels; descent is negative
        std::shared_ptr<const Rendering::Texture> texture;
        std::array<Glyph, 256> glyphs{};
        float LineHeight() const { return ascent - descent + lineGap; }
        const Glyph& Get(unsigned codepoint) const;
    };

    static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Loaded once per file and kept for the process; null (logged once) when unreadable.
    static Font* Get(std::string_view file);
    // A font file under the asset root, by its asset path ("fonts/Title.ttf"); null (logged
    // once) when the path leads out of the root or the file is unreadable.
    static Font* FromAsset(const std::string& path);
    static Font* Default(bool bold = false);

    // Built on first use of a size (clamped to 4..256).
    const Atlas& GetAtlas(int pixelSize);
    // Atlases built by every font so far (tests check sizes are built once).
    static int AtlasBuildCount();

    ~Font();

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Engine::UI
