// A hint that memory will be read soon. Walks over crowds reach one object after another, each
// far from the last in memory; asking for the objects a few steps ahead overlaps the waits for
// them instead of paying each in turn.
#pragma once

#include <cstddef>

namespace engine {

inline constexpr std::size_t kCacheLine = 64;

inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

// For a record read past its first cache line: the line at `address` and the one after it.
inline void PrefetchTwoLines(const void* address) {
  Prefetch(address);
  Prefetch(static_cast<const char*>(address) + kCacheLine);
}

}  // namespace engine
