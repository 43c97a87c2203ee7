/*
 * Recycles memory blocks through one free list per size class, the classes being 64 bytes apart up
 * to 2048. Take pops a block or allocates one of the full class size, and Give pushes it back on
 * the list chosen by the size passed in. That size must therefore match the one given to Take.
 */
#include "Engine/Core/RoutineFrames.h"

#include <array>
#include <new>

namespace Engine::Core::RoutineFrames {

namespace {

constexpr std::size_t kClasses = kLargestPooled / kClassBytes;

// A free block holds the next free block of its class.
struct FreeBlock {
    FreeBlock* next;
};

struct FreeList {
    FreeBlock* head = nullptr;
    std::size_t count = 0;
};

// The pool outlives every scene; its blocks go back to the heap only with the program.
std::array<FreeList, kClasses>& Lists() {
    static std::array<FreeList, kClasses> lists;
    return lists;
}

std::size_t ClassOf(const std::size_t size) {
    // Sizes 1 to 64 give class 0, 65 gives 1 and 2048 gives 31, the last. Zero is handled apart
    // because size - 1 would wrap around.
    return size == 0 ? 0 : (size - 1) / kClassBytes;
}

std::size_t ClassBytes(const std::size_t index) {
    return (index + 1) * kClassBytes;
}

void Push(FreeList& list, void* block) {
    // The link is written into the free block itself, so the list needs no memory of its own.
    list.head = new (block) FreeBlock{list.head};
    ++list.count;
}

}  // namespace

void* Take(const std::size_t size) {
    if (size > kLargestPooled) return ::operator new(size);
    FreeList& list = Lists()[ClassOf(size)];
    if (!list.head) return ::operator new(ClassBytes(ClassOf(size)));
    FreeBlock* block = list.head;
    list.head = block->next;
    --list.count;
    return block;
}

void Give(void* const block, const std::size_t size) noexcept {
    if (!block) return;
    if (size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Push(Lists()[ClassOf(size)], block);
}

void Reserve(const std::size_t perClass) {
    for (std::size_t index = 0; index < kClasses; ++index) {
        FreeList& list = Lists()[index];
        // Counts free blocks only; those in use don't lower what is added.
        while (list.count < perClass)
            Push(list, ::operator new(ClassBytes(index)));
    }
}

std::size_t FreeBlocks(const std::size_t size) {
    return size > kLargestPooled ? 0 : Lists()[ClassOf(size)].count;
}

}  // namespace Engine::Core::RoutineFrames
