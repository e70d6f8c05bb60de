// Where scene objects, components and their child and component lists live: blocks of a few
// sizes, handed out from free lists that destroyed objects fill and from chunks that a scene
// load sets aside, so that cloning during play (a new character, an icon) does not reach the heap.
// Larger blocks come from the heap as usual. Memory is never given back; the lists only grow to
// the most objects alive at once.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

namespace object_memory {

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
// Makes sure that at least `bytes` more can be handed out without reaching the heap.
void KeepSpare(std::size_t bytes);

}  // namespace object_memory

// A standard allocator over the same blocks, for the lists that objects keep.
template <class T>
struct ObjectAllocator {
  using value_type = T;
  ObjectAllocator() = default;
  template <class U>
  ObjectAllocator(const ObjectAllocator<U>&) {}
  T* allocate(std::size_t count) {
    return static_cast<T*>(object_memory::Allocate(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept {
    object_memory::Free(block, count * sizeof(T));
  }
  template <class U>
  bool operator==(const ObjectAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
