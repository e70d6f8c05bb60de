// A hint that memory will be read soon. Walks over crowds reach one object after another, each
// far from the last in memory; asking for the objects a few steps ahead overlaps the waits for
// them instead of paying each in turn.
#pragma once

namespace engine {

inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

}  // namespace engine
