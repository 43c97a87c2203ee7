#pragma once
// The memory of routine frames. Starting a routine takes a block of its frame's size class from
// a free list and its end gives the block back, so play allocates nothing once the classes are
// stocked; a scene's load stocks them (Reserve). Frames above the largest class come from the
// heap. Main thread only, like the routines themselves.
#include <cstddef>

namespace Engine::Core::RoutineFrames {

inline constexpr std::size_t kClassBytes = 64;
inline constexpr std::size_t kLargestPooled = 2048;

void* Take(std::size_t size);
void Give(void* block, std::size_t size) noexcept;
// Every class holds at least `perClass` free blocks afterwards.
void Reserve(std::size_t perClass);
std::size_t FreeBlocks(std::size_t size);

}  // namespace Engine::Core::RoutineFrames
