// Every global allocation function of the test program is replaced by a counting one; counting is
// on only while an AllocationCounter lives.
#include "support/AllocationCounter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Both variables are constant-initialised, so they are ready even for allocations made while other
// globals are constructed. They are not synchronised: a count is exact only while a single thread
// allocates.
bool counting = false;
long allocations = 0;

// Uses malloc, which does not come back through operator new, so counting cannot recurse.
void* Allocate(std::size_t size) {
  if (counting) ++allocations;
  // malloc(0) may return null, which OrThrow() would take for exhausted memory, while operator new
  // must return a real pointer even for size 0.
  if (size == 0) size = 1;
  return std::malloc(size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (counting) ++allocations;
  const auto align = static_cast<std::size_t>(alignment);
  // malloc already aligns for max_align_t, so only stricter requests need the aligned call.
  if (align <= alignof(std::max_align_t)) return std::malloc(size == 0 ? 1 : size);
  // Rounds up to a multiple of the alignment for aligned_alloc: 100 bytes at 64 give 163 / 64 * 64
  // = 128. Size 0 rounds to 0 and becomes one full alignment unit.
  const std::size_t rounded = (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

// Separates the throwing forms from the nothrow ones, which hand the null on to the caller.
void* OrThrow(void* block) {
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new[](std::size_t size) { return OrThrow(Allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return OrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

// One free() serves all the forms below, since it releases blocks from malloc and aligned_alloc
// alike. Releases are not counted.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(block);
}

// Each new counter starts again from zero, so a second one made while the first lives would wipe
// its count.
AllocationCounter::AllocationCounter() {
  allocations = 0;
  counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

long AllocationCounter::Count() const { return allocations; }

// Remembers the earlier state instead of assuming it was on, so an inner pause that ends inside an
// outer one leaves counting off.
AllocationCounter::Paused::Paused() : wasCounting_(counting) { counting = false; }

AllocationCounter::Paused::~Paused() { counting = wasCounting_; }
