/*
 * Gives Bullet an allocator that rounds requests up to powers of two and keeps freed blocks in one
 * linked list per size class. A header before each payload records its class, so Free() needs only
 * the pointer. Reserve() fills the same lists ahead of time, and a static initialiser hands the
 * functions to Bullet.
 */
#include "Engine/Physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace Engine::Physics::BulletMemory {

namespace {

// Payloads of 16, 32, ... 64 KB are kept (the pair cache's arrays double into the kilobytes);
// bigger ones go straight back to the heap.
constexpr int kClasses = 13;
constexpr std::size_t kSmallest = 16;
// malloc aligns to 16 on this platform; the header keeps the payload so, and Bullet asks for 16.
constexpr std::size_t kHeader = 16;
// One past the last class, marking blocks that are not kept.
constexpr int kLarge = kClasses;

// The link sits in the free payload itself, so the lists need no memory of their own; the smallest
// payload of 16 bytes has room for it.
struct FreeBlock {
    FreeBlock* next;
};

// Constant-initialised, so it is ready before any dynamic initialiser runs.
FreeBlock* freeLists[kClasses] = {};
int freeCounts[kClasses] = {};
std::size_t cachedBytes = 0;

// The first class whose capacity holds the size: 100 bytes passes 16, 32 and 64 and lands in class
// 3, of 128. Sizes above 65536 give kClasses.
int ClassOf(const std::size_t size) {
    int sizeClass = 0;
    for (std::size_t capacity = kSmallest; capacity < size && sizeClass < kClasses; capacity <<= 1)
        ++sizeClass;
    return sizeClass;
}

std::size_t CapacityOf(const int sizeClass) {
    return kSmallest << sizeClass;
}

void* Allocate(const std::size_t size, const int alignment) {
    if (alignment > static_cast<int>(kHeader)) return nullptr;  // Bullet never asks for more
    const int sizeClass = ClassOf(size);
    void* raw = nullptr;
    if (sizeClass < kClasses && freeLists[sizeClass]) {
        FreeBlock* block = freeLists[sizeClass];
        freeLists[sizeClass] = block->next;
        --freeCounts[sizeClass];
        cachedBytes -= CapacityOf(sizeClass);
        raw = reinterpret_cast<unsigned char*>(block) - kHeader;
    } else {
        // A kept block gets its class's full capacity, not the size asked for, so it can later
        // serve any request of that class.
        raw = std::malloc(kHeader + (sizeClass < kClasses ? CapacityOf(sizeClass) : size));
        if (!raw) return nullptr;
    }
    *static_cast<int*>(raw) = sizeClass < kClasses ? sizeClass : kLarge;
    return static_cast<unsigned char*>(raw) + kHeader;
}

void* AllocateUnaligned(const std::size_t size) {
    return Allocate(size, static_cast<int>(kHeader));
}

void Free(void* payload) {
    if (!payload) return;
    unsigned char* raw = static_cast<unsigned char*>(payload) - kHeader;
    const int sizeClass = *reinterpret_cast<int*>(raw);
    if (sizeClass == kLarge) {
        std::free(raw);
        return;
    }
    // Overwrites the start of the payload but not the header, so the class is still there when the
    // block is handed out again.
    auto* block = ::new (payload) FreeBlock{freeLists[sizeClass]};
    freeLists[sizeClass] = block;
    ++freeCounts[sizeClass];
    cachedBytes += CapacityOf(sizeClass);
}

// Counts only free blocks, not those in use. Each new block goes through Free(), which raises the
// count and so ends the loop; a failed malloc ends it early.
void ReserveClass(const int sizeClass, const int count) {
    while (freeCounts[sizeClass] < count) {
        void* raw = std::malloc(kHeader + CapacityOf(sizeClass));
        if (!raw) return;
        *static_cast<int*>(raw) = sizeClass;
        Free(static_cast<unsigned char*>(raw) + kHeader);
    }
}

const bool installed = [] {
    btAlignedAllocSetCustom(&AllocateUnaligned, &Free);
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
    return true;
}();

}  // namespace

void Reserve(const std::span<const Need> needs, const int each) {
    int targets[kClasses];
    for (int& target : targets)
        target = each;
    for (const Need& need : needs) {
        // Needs of different sizes can share a class: 100 and 120 bytes both add to the 128-byte
        // one. Needs too big for any class are skipped.
        const int sizeClass = ClassOf(need.blockSize);
        if (sizeClass < kClasses) targets[sizeClass] += need.count;
    }
    for (int sizeClass = 0; sizeClass < kClasses; ++sizeClass)
        ReserveClass(sizeClass, targets[sizeClass]);
}

std::size_t CachedBytes() {
    return installed ? cachedBytes : 0;
}

}  // namespace Engine::Physics::BulletMemory
