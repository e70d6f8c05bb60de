// Where scene objects, components and their child and component lists live: blocks of a few
// sizes, handed out from free lists that destroyed objects fill and from chunks that a scene
// load sets aside, so that cloning during play (a new character, an icon) does not reach the heap.
// Larger blocks come from the heap as usual. Memory is never given back; the lists only grow to
// the most objects alive at once.
//
// Blocks come from one of two places. A crowd's frame walks the roots of its clones (what moves
// them, what they collide with) and seldom their parts, so clones put their roots near one
// another and their parts apart: the walk then reads packed memory instead of striding over
// every figure's parts. Near blocks of more than 64 bytes begin on cache lines, so that what a
// record keeps in its first 64 bytes is one line to read; smaller ones share a line without
// crossing into the next.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

namespace object_memory {

enum class Place { kApart, kNear };

void* Allocate(std::size_t size);
void Free(void* block, std::size_t size) noexcept;
// Makes sure that at least `bytes` more can be handed out in each place without reaching the heap.
void KeepSpare(std::size_t bytes);

// Blocks allocated while one of these lives come from `place`; otherwise they come from apart.
class PlaceScope {
 public:
  explicit PlaceScope(Place place);
  ~PlaceScope();
  PlaceScope(const PlaceScope&) = delete;
  PlaceScope& operator=(const PlaceScope&) = delete;

 private:
  Place outer_;
};

}  // namespace object_memory

}  // namespace engine
