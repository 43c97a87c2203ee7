#include "Engine/Rendering/QuadList.h"

#include <algorithm>

namespace Engine::Rendering {

void QuadList::Close(const QuadLayer layer, const std::shared_ptr<const Texture>& texture,
                     const size_t first, const float depth, const int order) {
    const auto count = static_cast<std::uint32_t>(_vertices.size() - first);
    if (count == 0) return;
    // What the graphics side would sample anyway: no picture yet reads as white.
    const std::shared_ptr<const Texture>& drawn =
        texture && texture->AppliedVersion() != 0 ? texture : Texture::White();
    std::vector<QuadBatch>& batches = layer == QuadLayer::World ? _world : _screen;
    if (!batches.empty()) {
        QuadBatch& last = batches.back();
        if (last.texture == drawn && last.first + last.count == first && last.depth == depth &&
            last.order == order) {
            last.count += count;
            return;
        }
    }
    batches.push_back({drawn, static_cast<std::uint32_t>(first), count, depth, order});
}

void QuadList::Sort() {
    // `first` grows with the order of adding, so it breaks ties as a stable sort would,
    // without the buffer std::stable_sort takes.
    std::sort(_world.begin(), _world.end(), [](const QuadBatch& a, const QuadBatch& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.first < b.first;
    });
    std::sort(_screen.begin(), _screen.end(), [](const QuadBatch& a, const QuadBatch& b) {
        return a.order != b.order ? a.order < b.order : a.first < b.first;
    });
}

void QuadList::Clear() {
    _vertices.clear();
    _world.clear();
    _screen.clear();
}

}  // namespace Engine::Rendering
