#pragma once
// Bullet's memory. Blocks that Bullet frees are kept by size class and handed out again, so the
// broadphase's node churn (its trees swap nodes every step), its pair caches and its contact
// manifolds stop reaching the heap once a scene has run a while: steady play allocates nothing.
// Installed when the engine library loads, before any Bullet object exists; never removed.
#include <cstddef>
#include <span>

namespace Engine::Physics::BulletMemory {

struct Need {
    std::size_t blockSize;
    int count;
};
// Keeps blocks ready so that Bullet's working set (a body, a shape and broadphase nodes per
// collider, and the doubling of its arrays) is taken from them rather than from the heap in
// play: per size class, the sum of the counts of the needs that fall in it, plus `each` more.
// The physics world calls it when a scene loads.
void Reserve(std::span<const Need> needs, int each);

// Bytes held for reuse, for tests and benchmarks.
std::size_t CachedBytes();

}  // namespace Engine::Physics::BulletMemory
