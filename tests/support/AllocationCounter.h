// Counts the heap allocations of the whole test program while one of these lives, so that a test
// can show that a frame in steady play never reaches the general heap.
#pragma once

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  long Count() const;
};
