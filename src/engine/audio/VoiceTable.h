// The voices of an audio backend by sound source: finding, adding and freeing one take constant
// time however many sound at once (a crowd's deaths start hundreds of sounds), and none of them
// reaches the heap until the table outgrows the room it has.
#pragma once

#include "engine/Assert.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

template <class Voice>
class VoiceTable {
 public:
  struct Entry {
    std::uint64_t source;  // the sound source's key
    Voice voice;
  };

  // A scene rarely has more sounds at once; the table grows past its room if it must.
  static constexpr std::size_t kUsualRoom = 256;

  VoiceTable() : VoiceTable(kUsualRoom) {}
  explicit VoiceTable(std::size_t room) { Grow(room > 0 ? room : 1); }

  Voice* Find(std::uint64_t source) {
    const std::uint32_t at = index_[SlotOf(source)];
    return at == kEmpty ? nullptr : &entries_[at].voice;
  }
  const Voice* Find(std::uint64_t source) const {
    return const_cast<VoiceTable*>(this)->Find(source);
  }

  Voice& Add(std::uint64_t source, const Voice& voice) {
    ENGINE_ASSERT(Find(source) == nullptr, "a source has one voice at most");
    if (entries_.size() == entries_.capacity()) Grow(2 * entries_.capacity());
    index_[SlotOf(source)] = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back({source, voice});
    return entries_.back().voice;
  }

  void Erase(std::uint64_t source) {
    const std::size_t slot = SlotOf(source);
    const std::uint32_t at = index_[slot];
    if (at == kEmpty) return;
    EmptySlot(slot);
    // The last entry fills the hole, so that the entries stay packed.
    if (at + 1 != entries_.size()) {
      index_[SlotOf(entries_.back().source)] = at;
      entries_[at] = std::move(entries_.back());
    }
    entries_.pop_back();
  }

  // Frees every voice for which `ended(voice)` holds; the others may change places.
  template <class Ended>
  void EraseIf(Ended ended) {
    for (std::size_t i = 0; i < entries_.size();) {
      if (ended(entries_[i].voice)) {
        Erase(entries_[i].source);  // brings an unvisited entry to i
      } else {
        ++i;
      }
    }
  }

  std::size_t Size() const { return entries_.size(); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};

  // The slot holding `source`, or the empty one where it would go: open addressing, probing on
  // linearly from the source's hashed place.
  std::size_t SlotOf(std::uint64_t source) const {
    std::size_t slot = Home(source);
    while (index_[slot] != kEmpty && entries_[index_[slot]].source != source) {
      slot = (slot + 1) & mask_;
    }
    return slot;
  }

  std::size_t Home(std::uint64_t source) const {
    // Keys are slot indices and generations, close together: a multiplicative hash spreads them.
    return static_cast<std::size_t>((source * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  }

  // Empties `slot` and moves later entries of its probe run back over it, so that every key stays
  // reachable from its home without markers for freed slots.
  void EmptySlot(std::size_t slot) {
    std::size_t hole = slot;
    for (std::size_t next = (hole + 1) & mask_; index_[next] != kEmpty; next = (next + 1) & mask_) {
      const std::size_t home = Home(entries_[index_[next]].source);
      // The entry at `next` may fill the hole only if its home is not in (hole, next].
      const bool homeAfterHole = ((next - home) & mask_) < ((next - hole) & mask_);
      if (homeAfterHole) continue;
      index_[hole] = index_[next];
      hole = next;
    }
    index_[hole] = kEmpty;
  }

  // At most half the slots are taken, which keeps probe runs short.
  void Grow(std::size_t room) {
    entries_.reserve(room);
    std::size_t slots = 2;
    while (slots < 2 * entries_.capacity()) slots *= 2;
    index_.assign(slots, kEmpty);
    mask_ = slots - 1;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      index_[SlotOf(entries_[i].source)] = static_cast<std::uint32_t>(i);
    }
  }

  std::vector<Entry> entries_;
  std::vector<std::uint32_t> index_;  // places in entries_, or kEmpty
  std::size_t mask_ = 0;
};

}  // namespace engine
