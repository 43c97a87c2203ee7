/*
 * Uses the running total as the ring's cursor: it alone gives the next slot, how many entries are
 * kept and which is oldest. Reset leaves old entries in place, unreachable once the total is zero.
 */
#include "Engine/Audio/PlayLog.h"

#include <algorithm>
#include <cassert>

namespace Engine::Audio {

void PlayLog::Reset(const int sounds) {
    _counts.assign(static_cast<size_t>(std::max(0, sounds)), 0);
    _total = 0;
}

void PlayLog::Record(const Entry& entry) {
    _entries[static_cast<size_t>(_total % kCapacity)] = entry;
    ++_total;
    if (entry.sound >= 0 && entry.sound < static_cast<int>(_counts.size())) ++_counts[entry.sound];
}

int PlayLog::Size() const {
    return static_cast<int>(std::min<int64_t>(_total, kCapacity));
}

const PlayLog::Entry& PlayLog::At(const int i) const {
    assert(i >= 0 && i < Size());
    // After 300 records, Size() is 256 and first is 44, so At(0) reads slot 44 and At(255) reads
    // slot 43.
    const int64_t first = _total - Size();
    return _entries[static_cast<size_t>((first + i) % kCapacity)];
}

int64_t PlayLog::CountOf(const int sound) const {
    return sound >= 0 && sound < static_cast<int>(_counts.size()) ? _counts[sound] : 0;
}

}  // namespace Engine::Audio
