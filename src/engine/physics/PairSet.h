// The keys of one step's pairs, for telling which pairs of the next step are new: an open-addressed
// table of at least twice as many slots as keys, where 0 marks a free slot (no key is 0, since
// serials start at 1). Asking it costs about one memory access per pair, where sorting a crowd's
// pairs in order to merge them with the last step's took several passes over them all.
#pragma once

#include "engine/Prefetch.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PairSet {
 public:
  void Reserve(std::size_t keys) { slots_.reserve(SlotsFor(keys)); }
  // Empties the set, with room for `keys` keys.
  void Reset(std::size_t keys) {
    const std::size_t size = SlotsFor(keys);
    if (slots_.size() < size) slots_.resize(size);
    std::fill(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(size), 0u);
    mask_ = size - 1;
    shift_ = 64 - std::countr_zero(size);
    count_ = 0;
  }
  // A key that is not in the set yet.
  void Insert(std::uint64_t key) {
    std::size_t slot = SlotOf(key);
    while (slots_[slot] != 0) slot = (slot + 1) & mask_;
    slots_[slot] = key;
    ++count_;
  }
  bool Contains(std::uint64_t key) const {
    if (count_ == 0) return false;
    for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask_) {
      if (slots_[slot] == key) return true;
      if (slots_[slot] == 0) return false;
    }
  }
  // Asks for the slot where the key's search starts.
  void Prefetch(std::uint64_t key) const {
    if (mask_ != 0) engine::Prefetch(slots_.data() + SlotOf(key));  // once it has slots
  }
  std::size_t Count() const { return count_; }
  // Every key, in no particular order.
  template <class Visit>
  void ForEach(Visit visit) const {
    if (count_ == 0) return;
    for (std::size_t slot = 0; slot <= mask_; ++slot) {
      if (slots_[slot] != 0) visit(slots_[slot]);
    }
  }

 private:
  static std::size_t SlotsFor(std::size_t keys) {
    return std::bit_ceil(std::max<std::size_t>(64, 2 * keys));
  }
  std::size_t SlotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  std::vector<std::uint64_t> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;
  std::size_t count_ = 0;
};

}  // namespace engine
