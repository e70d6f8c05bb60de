// What a gate's value means, wherever it comes from (a level file, a gate card): the multiplier
// of a copying gate, what a taking gate still takes, and the bound from which a gate is dead.
// Header-only, so that a level file's reader holds its values to it without the gate itself.
#pragma once

#include <algorithm>
#include <cmath>

namespace gate_value {

inline constexpr int kDeadAtOrBelow = -100;
// Each soldier through a gate brings this many copies at most, and copies made clonable again
// down the track multiply anew: a larger multiplier fills memory within a few lines.
inline constexpr int kLargestMultiplicator = 100;

// `value` as a gate acts on it: cut toward zero, held at the largest multiplier, and a dead
// gate's held at the dead bound, where it stays dead.
inline int Bounded(double value) {
  return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(kDeadAtOrBelow),
                                     static_cast<double>(kLargestMultiplicator)));
}

}  // namespace gate_value
