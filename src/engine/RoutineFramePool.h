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
// Makes sure that at least `frames` frames of each size up to kCrowdFrame are free: a crowd's
// routines (an effect hidden after a while, one per death) are small and come by the hundred.
inline constexpr std::size_t kCrowdFrame = 256;
void KeepSpare(std::size_t frames);
void Free(void* frame, std::size_t size) noexcept;

}  // namespace engine::RoutineFramePool
