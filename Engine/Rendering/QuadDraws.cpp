/*
 * Build works in two passes. The first takes the batches in order, drops those off the screen and
 * chains each of the rest, by index, to a draw. The second follows the chains and copies the
 * vertices out, which makes each draw one unbroken range. AreaOf and Overlap decide both what is
 * dropped and what may move back.
 */
#include "Engine/Rendering/QuadDraws.h"

#include <limits>

namespace Engine::Rendering {

namespace {

// Clip-space w below which a corner counts as at or behind the camera's plane.
constexpr float kNearW = 1e-4f;
constexpr float kHuge = std::numeric_limits<float>::max();

}  // namespace

QuadDraws::Area QuadDraws::AreaOf(const QuadBatch& batch, const std::vector<SpriteVertex>& vertices,
                                  const Math::Matrix4& toClip) {
    // Starts inside out, so the first corner sets both bounds. A batch without vertices stays that
    // way, overlaps nothing and is dropped.
    Area area{Math::Vector2{kHuge}, Math::Vector2{-kHuge}};
    for (std::uint32_t i = batch.first; i < batch.first + batch.count; ++i) {
        const Math::Vector4 clip = toClip * Math::Vector4{vertices[i].position, 1.0f};
        // Dividing by a w near zero or below would fling the corner away or mirror it, so one such
        // corner makes the area everything and the batch is kept.
        if (clip.w < kNearW) return {Math::Vector2{-kHuge}, Math::Vector2{kHuge}};
        const Math::Vector2 onScreen = Math::Vector2{clip} / clip.w;
        area.min = glm::min(area.min, onScreen);
        area.max = glm::max(area.max, onScreen);
    }
    return area;
}

bool QuadDraws::Overlap(const Area& a, const Area& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

void QuadDraws::Build(const std::vector<QuadBatch>& batches,
                      const std::vector<SpriteVertex>& vertices, const Math::Matrix4& toClip,
                      std::vector<SpriteVertex>& out) {
    _draws.clear();
    _areas.clear();
    _heads.clear();
    _tails.clear();
    _next.assign(batches.size(), -1);
    for (size_t i = 0; i < batches.size(); ++i) {
        const QuadBatch& batch = batches[i];
        const Area area = AreaOf(batch, vertices, toClip);
        if (!Overlap(area, {Math::Vector2{-1.0f}, Math::Vector2{1.0f}})) continue;  // off screen
        // The latest draw of the texture that nothing drawn since overlaps the batch.
        size_t join = _draws.size();
        // Texture is tested before overlap: a batch may cover the draw it joins, as it is still
        // drawn after that draw's earlier batches. With draws A, B and a new batch of A, it joins
        // A if clear of B; otherwise the search stops at B and a third draw starts.
        for (size_t draw = _draws.size(); draw-- > 0;) {
            if (_draws[draw].texture == batch.texture) {
                join = draw;
                break;
            }
            if (Overlap(_areas[draw], area)) break;
        }
        const auto index = static_cast<std::int32_t>(i);
        if (join == _draws.size()) {
            _draws.push_back({batch.texture, 0, batch.count});
            _areas.push_back(area);
            _heads.push_back(index);
            _tails.push_back(index);
            continue;
        }
        _next[static_cast<size_t>(_tails[join])] = index;
        _tails[join] = index;
        _draws[join].count += batch.count;
        _areas[join] = {glm::min(_areas[join].min, area.min), glm::max(_areas[join].max, area.max)};
    }
    for (size_t draw = 0; draw < _draws.size(); ++draw) {
        // `out` may already hold another layer's vertices, so ranges count from its current end.
        _draws[draw].first = static_cast<std::uint32_t>(out.size());
        for (std::int32_t b = _heads[draw]; b >= 0; b = _next[static_cast<size_t>(b)]) {
            const auto from = vertices.begin() + batches[static_cast<size_t>(b)].first;
            out.insert(out.end(), from, from + batches[static_cast<size_t>(b)].count);
        }
    }
}

}  // namespace Engine::Rendering
