// Free lists of coroutine frames by size class. Frames of one routine function all have the same
// size, so after the first few starts every routine frame is recycled and no routine start in
// play reaches the general heap.
#pragma once

#include <cstddef>

namespace engine::RoutineFramePool {

void* Allocate(std::size_t size);
// Fills every size class up to `largestFrame` bytes ahead of play, so that even the first start
// of a routine in play finds a frame ready.
void Reserve(std::size_t largestFrame);
void Free(void* frame, std::size_t size) noexcept;

}  // namespace engine::RoutineFramePool
