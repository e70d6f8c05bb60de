// The in-place shuffle that game code uses to pick among objects and to deal from a list. It
// draws from a generator of its own, created on first use, so that shuffles do not disturb the
// sequence of the shared random source.
#pragma once

#include "engine/RangeDraw.h"

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace engine {

class ListExtensions {
 public:
  static std::mt19937& rng();
  // Fixes the shuffle generator's seed for a replay.
  static void Seed(std::uint32_t seed);

  // While n > 1: draw k from [0, n), decrease n, swap the elements at k and n. A list of m
  // elements draws exactly m - 1 numbers; 0 or 1 element draw none.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    auto n = list.size();
    while (n > 1) {
      const std::size_t k = DrawBelow(rng(), static_cast<std::uint32_t>(n));
      --n;
      std::swap(list[k], list[n]);
    }
  }
};

}  // namespace engine
