/*
 * Sizes and clears the flag store.
 */
#include "Brightyard/Gameplay/PixelFlags.h"

namespace Brightyard::Gameplay {

void PixelFlags::Reset(const size_t count) {
    _count = count;
    // Rounds up: 65 pixels need (65 + 63) / 64 = 2 words.
    _words.assign((count + kBits - 1) / kBits, 0u);
}

}  // namespace Brightyard::Gameplay
