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

  // Allocations made while one of these lives are not counted: a test's own machinery (a bot
  // driving the finger) keeps out of the count of the game it watches.
  class Paused {
   public:
    Paused();
    ~Paused();
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;

   private:
    bool wasCounting_;
  };
};
