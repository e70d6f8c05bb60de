#include "engine/RoutineFramePool.h"

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace engine::RoutineFramePool {
namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClassCount = 64;  // frames up to 4 KiB are pooled
constexpr std::size_t kBlocksPerChunk = 16;
constexpr std::size_t kReservedChunksPerClass = 4;

// The link lies in the free block's own bytes, which the frame overwrites once the block is handed
// out.
struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::array<FreeBlock*, kClassCount> freeLists{};
  std::array<std::size_t, kClassCount> freeCounts{};
  std::vector<void*> chunks;
  std::size_t reservedClasses = 0;

  ~Pool() {
    for (void* chunk : chunks) ::operator delete(chunk);
  }
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

// Rounds up to whole granules: 64 bytes give class 0, 65 give 1, 4096 give 63, the last pooled
// one. Size 0 wraps round to a huge class and so goes to the general heap.
std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

void Refill(Pool& pool, std::size_t sizeClass, std::size_t blocks = kBlocksPerChunk) {
  const std::size_t blockSize = (sizeClass + 1) * kGranule;
  auto* chunk = static_cast<char*>(::operator new(blockSize* blocks));
  pool.chunks.push_back(chunk);
  for (std::size_t i = 0; i < blocks; ++i) {
    auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
    block->next = pool.freeLists[sizeClass];
    pool.freeLists[sizeClass] = block;
  }
  pool.freeCounts[sizeClass] += blocks;
}

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClassCount) return ::operator new(size);
  Pool& pool = ThePool();
  if (pool.freeLists[sizeClass] == nullptr) Refill(pool, sizeClass);
  FreeBlock* block = pool.freeLists[sizeClass];
  pool.freeLists[sizeClass] = block->next;
  --pool.freeCounts[sizeClass];
  return block;
}

void Reserve(std::size_t largestFrame) {
  Pool& pool = ThePool();
  // 200 bytes fall in class 3, so 4 classes are filled. A later call with 300 adds only class 4.
  const std::size_t classes = std::min(ClassOf(largestFrame) + 1, kClassCount);
  // Once per process: the frames stay in the pool however many engines come and go.
  for (std::size_t sizeClass = pool.reservedClasses; sizeClass < classes; ++sizeClass) {
    // A scene in play keeps dozens of small routines of one kind going at once (one per effect).
    for (std::size_t chunk = 0; chunk < kReservedChunksPerClass; ++chunk) Refill(pool, sizeClass);
  }
  pool.reservedClasses = std::max(pool.reservedClasses, classes);
}

void KeepSpare(std::size_t frames) {
  Pool& pool = ThePool();
  for (std::size_t sizeClass = 0; sizeClass <= ClassOf(kCrowdFrame); ++sizeClass) {
    if (pool.freeCounts[sizeClass] < frames) {
      Refill(pool, sizeClass, frames - pool.freeCounts[sizeClass]);
    }
  }
}

void Free(void* frame, std::size_t size) noexcept {
  const std::size_t sizeClass = ClassOf(size);
  if (sizeClass >= kClassCount) {
    ::operator delete(frame);
    return;
  }
  Pool& pool = ThePool();
  auto* block = static_cast<FreeBlock*>(frame);
  block->next = pool.freeLists[sizeClass];
  pool.freeLists[sizeClass] = block;
  ++pool.freeCounts[sizeClass];
}

}  // namespace engine::RoutineFramePool
