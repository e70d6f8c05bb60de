// Whole numbers in a range drawn from a generator's raw 32-bit output by a formula of our own.
// The standard library's distributions are free to use their own formulas, and libstdc++ and
// libc++ do differ, so a seeded replay would not give the same game on every build; the raw
// output of std::mt19937 is fixed by the standard, and this formula fixes the rest.
#pragma once

#include <cstdint>

namespace engine {

// A number in [0, bound), every value equally likely; 0 when bound is 0. Multiplies a raw draw
// by the bound and keeps the high 32 bits; the few low products that would favour some values
// are drawn again, so the number of raw draws is 1 except in rare cases, and the same on
// every build.
template <class Generator>
std::uint32_t DrawBelow(Generator& generator, std::uint32_t bound) {
  static_assert(Generator::min() == 0 && Generator::max() == 0xffffffffu,
                "the formula needs a generator of full 32-bit output");
  if (bound == 0) return 0;
  // 2^32 mod bound: products whose low half falls below it are the surplus ones.
  const std::uint32_t surplus = static_cast<std::uint32_t>(-bound) % bound;
  while (true) {
    const std::uint64_t product =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(generator())) * bound;
    if (static_cast<std::uint32_t>(product) >= surplus) {
      return static_cast<std::uint32_t>(product >> 32);
    }
  }
}

}  // namespace engine
