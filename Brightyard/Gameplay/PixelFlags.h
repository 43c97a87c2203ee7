#pragma once
// One flag per pixel of a picture (washed, painted), a bit each, so a brush tests and sets
// whole runs of a row at once: a disc already done costs a few word tests, a fresh one little
// more than copying its pixels.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brightyard::Gameplay {

class PixelFlags {
public:
    // `count` pixels, none flagged.
    void Reset(size_t count);
    size_t Size() const { return _count; }
    bool Test(size_t index) const {
        return index < _count && (_words[index / kBits] >> (index % kBits) & 1u) != 0;
    }

    // Flags pixels first..last (inclusive, first <= last < Size()) and calls `run(at, count)`
    // for each stretch among them that was not flagged before, in order. Returns whether any.
    template <class Run>
    bool FlagRange(const size_t first, const size_t last, Run run) {
        // Stretches that meet across a word boundary go out as one.
        size_t pending = 0, pendingCount = 0;
        for (size_t word = first / kBits; word <= last / kBits; ++word) {
            const size_t base = word * kBits;
            const unsigned low = first > base ? static_cast<unsigned>(first - base) : 0u;
            const unsigned high =
                last < base + kBits - 1 ? static_cast<unsigned>(last - base) : kBits - 1;
            const std::uint64_t mask =
                (~std::uint64_t{0} >> (kBits - 1 - high)) & (~std::uint64_t{0} << low);
            std::uint64_t fresh = mask & ~_words[word];
            _words[word] |= mask;
            while (fresh != 0) {
                const int start = std::countr_zero(fresh);
                const int length = std::countr_one(fresh >> start);
                const size_t at = base + static_cast<size_t>(start);
                if (pendingCount > 0 && pending + pendingCount == at) {
                    pendingCount += static_cast<size_t>(length);
                } else {
                    if (pendingCount > 0) run(pending, pendingCount);
                    pending = at;
                    pendingCount = static_cast<size_t>(length);
                }
                fresh &= length == kBits ? 0u : ~(((std::uint64_t{1} << length) - 1) << start);
            }
        }
        if (pendingCount == 0) return false;
        run(pending, pendingCount);
        return true;
    }

private:
    static constexpr unsigned kBits = 64;
    std::vector<std::uint64_t> _words;
    size_t _count = 0;
};

}  // namespace Brightyard::Gameplay
