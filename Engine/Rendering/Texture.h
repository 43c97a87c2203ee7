#pragma once
// A 2D picture with 8-bit RGBA pixels kept on the processor side. Pixel (x, y) sits at index
// x + y * width; row 0 is the bottom row, at texture coordinate v = 0. Writes change only the
// processor copy: the graphics copy follows at the next draw after an explicit Apply(). (A
// renderer that starts afresh, such as a new window, uploads the pixels as they are then.)
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/Data/Enum.h"
#include "Engine/Math/Color.h"

namespace Engine::Rendering {

enum class FilterMode { Point, Bilinear };
ENGINE_ENUM(FilterMode, Point, Bilinear)
enum class WrapMode { Repeat, Clamp };
ENGINE_ENUM(WrapMode, Repeat, Clamp)

class Texture {
public:
    // Filled with opaque white; nothing is uploaded until Apply().
    Texture(int width, int height);

    // Pictures read from files are at most this many pixels on a side.
    static constexpr int kMaxSide = 4096;

    // Reads a PNG of at most kMaxSide pixels a side, applied; null with a reason in `error`.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file, std::string& error);
    // A shared, applied 1 x 1 white texture: what untextured materials sample.
    static const std::shared_ptr<const Texture>& White();

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Out-of-range coordinates are clamped to the edge.
    Math::Rgba8 GetPixel32(int x, int y) const;
    Math::Color GetPixel(int x, int y) const { return Math::ToColor(GetPixel32(x, y)); }
    // Out-of-range writes are ignored.
    void SetPixel32(int x, int y, const Math::Rgba8& color);
    void SetPixel(int x, int y, const Math::Color& color) {
        SetPixel32(x, y, Math::ToRgba8(color));
    }

    const std::vector<Math::Rgba8>& GetPixels32() const { return _pixels; }
    void GetPixels(std::vector<Math::Color>& out) const;
    // False (and nothing written) unless exactly width x height pixels are given.
    bool SetPixels32(std::span<const Math::Rgba8> pixels);
    bool SetPixels(std::span<const Math::Color> pixels);
    // Mutable access for brushes that write many pixels in place.
    std::vector<Math::Rgba8>& Pixels() { return _pixels; }

    // Marks the current pixels for upload to the graphics side.
    void Apply();
    // Uploads asked of this texture, and of all textures since the process started.
    int ApplyCount() const { return _applyCount; }
    static long long TotalApplyCount();
    // 0 until the first Apply; the renderer re-uploads when it moves.
    std::uint64_t AppliedVersion() const { return _appliedVersion; }

private:
    int _width;
    int _height;
    std::vector<Math::Rgba8> _pixels;
    int _applyCount = 0;
    std::uint64_t _appliedVersion = 0;
};

}  // namespace Engine::Rendering
