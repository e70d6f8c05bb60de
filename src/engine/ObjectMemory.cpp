#include "engine/ObjectMemory.h"

#include "engine/Assert.h"
#include "engine/Prefetch.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

#if defined(LL_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define LL_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define LL_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define LL_POISON(block, size) ((void)(block), (void)(size))
#define LL_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace engine::object_memory {
namespace {

constexpr std::size_t kGrain = 16;  // block sizes are multiples of this, so every block is aligned
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kClasses = kLargest / kGrain;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// A crowd's frame walks its objects one after another across many chunks, and a chunk of small
// pages costs the walk an address-translation miss on nearly every object: chunks are whole huge
// pages where the system offers them.
constexpr std::size_t kChunk = 2 * 1024 * 1024;
constexpr std::size_t kChunkAlignment = kChunk;
void PreferHugePages(void* chunk, std::size_t bytes) { madvise(chunk, bytes, MADV_HUGEPAGE); }
#else
constexpr std::size_t kChunk = 256 * 1024;
constexpr std::size_t kChunkAlignment = kGrain;
void PreferHugePages(void*, std::size_t) {}
#endif

struct FreeBlock {
  FreeBlock* next;
};

struct Memory {
  // Every block larger than this is a multiple of it and begins on it; a smaller one is a power
  // of two that lies within one of its steps, cut with its like from one piece of this size, so
  // that a place of cache lines spends no line on a block of 16 bytes.
  std::size_t alignment = kGrain;
  FreeBlock* freeLists[kClasses] = {};
  std::uint8_t* bump = nullptr;  // the unused rest of the newest chunk
  std::uint8_t* bumpEnd = nullptr;
  struct Chunk {
    std::uint8_t* start;
    std::uint8_t* end;
  };
  std::vector<Chunk> chunks;  // kept for the life of the process, so none reads as leaked

  std::size_t ClassOf(std::size_t size) const {
    const std::size_t rounded = size <= alignment ? std::bit_ceil(std::max(size, kGrain))
                                                  : (size + alignment - 1) / alignment * alignment;
    return (rounded - 1) / kGrain;
  }

  void NewChunk(std::size_t bytes) {
    // What is left of the old chunk goes to the free lists, so nothing set aside is lost.
    while (bumpEnd - bump >= static_cast<std::ptrdiff_t>(kGrain)) {
      const std::size_t size =
          std::min(kLargest, static_cast<std::size_t>(bumpEnd - bump) / kGrain * kGrain);
      Push(bump, ClassOf(size));
      bump += size;
    }
    bytes = (std::max(bytes, kChunk) + kChunk - 1) / kChunk * kChunk;
    bump = static_cast<std::uint8_t*>(::operator new (bytes, std::align_val_t{kChunkAlignment}));
    bumpEnd = bump + bytes;
    chunks.push_back({bump, bumpEnd});
    PreferHugePages(bump, bytes);
    LL_POISON(bump, bytes);
  }

  void Push(void* block, std::size_t sizeClass) {
    auto* freed = static_cast<FreeBlock*>(block);
    LL_UNPOISON(freed, sizeof(FreeBlock));
    freed->next = freeLists[sizeClass];
    freeLists[sizeClass] = freed;
    LL_POISON(block, (sizeClass + 1) * kGrain);
  }

  void* Take(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    const std::size_t blockSize = (sizeClass + 1) * kGrain;
    if (FreeBlock* block = freeLists[sizeClass]) {
      LL_UNPOISON(block, blockSize);
      freeLists[sizeClass] = block->next;
      return block;
    }
    const std::size_t piece = std::max(blockSize, alignment);
    if (bumpEnd - bump < static_cast<std::ptrdiff_t>(piece)) NewChunk(kChunk);
    void* block = bump;
    for (std::size_t at = blockSize; at < piece; at += blockSize) Push(bump + at, sizeClass);
    bump += piece;
    LL_UNPOISON(block, blockSize);
    return block;
  }

  void Give(void* block, std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    // Every block was cut on its own size or on the alignment, whichever is smaller.
    ENGINE_ASSERT(
        reinterpret_cast<std::uintptr_t>(block) % std::min((sizeClass + 1) * kGrain, alignment) ==
            0,
        "a block given back came from this pool");
    Push(block, sizeClass);
  }

  bool Owns(const void* block) const {
    const auto* byte = static_cast<const std::uint8_t*>(block);
    return std::any_of(chunks.begin(), chunks.end(), [byte](const Chunk& chunk) {
      return byte >= chunk.start && byte < chunk.end;
    });
  }

  void KeepSpare(std::size_t bytes) {
    const auto unused = static_cast<std::size_t>(bumpEnd - bump);
    // Blocks on the free lists may all be of one size; only chunk space serves any size.
    if (unused < bytes) NewChunk(bytes);
  }
};

// Never destroyed: objects kept in function-level statics may outlive every other static.
Memory& MemoryOf(Place place) {
  static Memory* places = [] {
    auto* made = new Memory[2];
    // A walk over a crowd reads the first bytes of each root and component: begun on a cache line,
    // they are one line to wait for instead of two.
    made[1].alignment = kCacheLine;
    return made;
  }();
  return places[place == Place::kNear ? 1 : 0];
}

Place current = Place::kApart;

// A block goes back where it came from, so that near blocks are only ever reused near. The near
// place holds the roots of clones alone, a few chunks even for the largest crowds.
Memory& HomeOf(const void* block) {
  Memory& near = MemoryOf(Place::kNear);
  return near.Owns(block) ? near : MemoryOf(Place::kApart);
}

}  // namespace

void* Allocate(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  return MemoryOf(current).Take(size);
}

void Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  if (size > kLargest) {
    ::operator delete(block);
    return;
  }
  HomeOf(block).Give(block, size);
}

void KeepSpare(std::size_t bytes) {
  MemoryOf(Place::kApart).KeepSpare(bytes);
  MemoryOf(Place::kNear).KeepSpare(bytes);
}

PlaceScope::PlaceScope(Place place) : outer_(current) { current = place; }

PlaceScope::~PlaceScope() { current = outer_; }

}  // namespace engine::object_memory
