#pragma once
// The round brush of the dirt and paint surfaces. Every pixel within `radius` of the pixel under
// a texture coordinate that is not yet flagged takes its new colour and is flagged; a flagged
// pixel is never written again, so a repeated hit costs only the tests. Pixels of the disc
// outside the picture are skipped. The disc is walked row by row, in memory order: each pixel
// is written at most once, so the order changes nothing but the speed.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Brightyard/Gameplay/PixelFlags.h"
#include "Engine/Math/Vectors.h"

namespace Brightyard::Gameplay {

namespace Detail {

// floor(sqrt(n)) for n >= 0, exact where a double's square root is not.
inline std::int64_t FloorSqrt(const std::int64_t n) {
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (root * root > n)
        --root;
    while ((root + 1) * (root + 1) <= n)
        ++root;
    return root;
}

}  // namespace Detail

// `flags` holds one flag per pixel of a width x height picture, in pixel order (x + y * width).
// `run(at, count)` gives pixels at..at + count - 1 their new colour; it sees only pixels that
// were not flagged, each once. Returns whether a pixel changed; a negative radius changes
// nothing.
template <class Run>
bool BrushDisc(PixelFlags& flags, const int width, const int height,
               const Engine::Math::Vector2& textureCoord, const int radius, Run run) {
    if (radius < 0 || width <= 0 || height <= 0) return false;
    if (flags.Size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
    const double u = static_cast<double>(textureCoord.x) * width;
    const double v = static_cast<double>(textureCoord.y) * height;
    const double reach = static_cast<double>(radius) + 1.0;
    // Far off the picture (or not a number): nothing to touch, and no overflowing centre.
    if (!(u > -reach && u < width + reach && v > -reach && v < height + reach)) return false;
    const auto cx = static_cast<std::int64_t>(u);  // truncated towards zero
    const auto cy = static_cast<std::int64_t>(v);
    const std::int64_t r = radius;
    const std::int64_t firstRow = std::max<std::int64_t>(cy - r, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(cy + r, height - 1);
    bool changed = false;
    // Half the disc's width in row y: one square root, then a step or two from row to row.
    std::int64_t half =
        firstRow <= lastRow ? Detail::FloorSqrt(r * r - (firstRow - cy) * (firstRow - cy)) : 0;
    for (std::int64_t y = firstRow; y <= lastRow; ++y) {
        const std::int64_t dy = y - cy;
        const std::int64_t limit = r * r - dy * dy;
        while ((half + 1) * (half + 1) <= limit)
            ++half;
        while (half * half > limit)
            --half;
        const std::int64_t first = std::max<std::int64_t>(cx - half, 0);
        const std::int64_t last = std::min<std::int64_t>(cx + half, width - 1);
        if (first > last) continue;
        const auto row = static_cast<size_t>(y * width);
        changed = flags.FlagRange(row + static_cast<size_t>(first), row + static_cast<size_t>(last),
                                  run) ||
                  changed;
    }
    return changed;
}

}  // namespace Brightyard::Gameplay
