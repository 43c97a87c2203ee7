/*
 * Writes frame times into a ring, converting seconds to milliseconds, and works out the plot's
 * summary figures by scanning the filled slots.
 */
#include "app/Inspector/FrameGraph.h"

#include <algorithm>

namespace Brightyard::App::Inspector {

void FrameGraph::Add(const double seconds) {
    _milliseconds[static_cast<size_t>(_next)] = static_cast<float>(seconds * 1000.0);
    _next = (_next + 1) % kFrames;
    if (_count < kFrames) ++_count;
}

float FrameGraph::Mean() const {
    if (_count == 0) return 0.0f;
    float total = 0.0f;
    // Slots 0 to _count - 1 are the filled ones, before and after the ring wraps, and a sum needs
    // no order.
    for (int i = 0; i < _count; ++i)
        total += _milliseconds[static_cast<size_t>(i)];
    return total / static_cast<float>(_count);
}

float FrameGraph::Worst() const {
    return _count == 0 ? 0.0f
                       : *std::max_element(_milliseconds.begin(), _milliseconds.begin() + _count);
}

float FrameGraph::Last() const {
    // Adding kFrames keeps the index from going negative: with _next at 0 it gives 239.
    return _count == 0 ? 0.0f : _milliseconds[static_cast<size_t>((_next + kFrames - 1) % kFrames)];
}

}  // namespace Brightyard::App::Inspector
