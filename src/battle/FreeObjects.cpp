#include "battle/FreeObjects.h"

#include "engine/Assert.h"

#include <bit>

namespace {
constexpr std::uint32_t kWordBits = 64;
}  // namespace

void FreeObjects::Reserve(std::size_t count) {
  const std::size_t words = count / kWordBits + 1;
  words_.reserve(words);
  summary_.reserve(words / kWordBits + 1);
}

void FreeObjects::Track(engine::SceneObject& object, std::uint32_t index) {
  // Index 130 needs 130 / 64 + 1 = 3 words and one summary word. The vectors only grow here, so
  // bits already recorded stay.
  const std::size_t words = index / kWordBits + 1;
  if (words_.size() < words) words_.resize(words, 0);
  const std::size_t summaries = (words - 1) / kWordBits + 1;
  if (summary_.size() < summaries) summary_.resize(summaries, 0);
  object.SetActivityWatcher(this, index);
  Mark(index, !object.ActiveInScene());
}

std::uint32_t FreeObjects::First() const {
  for (std::size_t s = 0; s < summary_.size(); ++s) {
    if (summary_[s] == 0) continue;
    const std::size_t word =
        s * kWordBits + static_cast<std::size_t>(std::countr_zero(summary_[s]));
    ENGINE_ASSERT(words_[word] != 0, "a summary bit promises a free object in its word");
    return static_cast<std::uint32_t>(word * kWordBits +
                                      static_cast<std::size_t>(std::countr_zero(words_[word])));
  }
  return kNone;
}

void FreeObjects::OnActivityChanged(std::uint32_t slot, bool activeInScene) {
  Mark(slot, !activeInScene);
}

void FreeObjects::Mark(std::uint32_t index, bool free) {
  const std::size_t word = index / kWordBits;
  // An index with no word is ignored, as happens for one that arrives after Release has emptied
  // the vectors.
  if (word >= words_.size()) return;
  const std::uint64_t bit = std::uint64_t{1} << (index % kWordBits);
  const std::uint64_t summaryBit = std::uint64_t{1} << (word % kWordBits);
  if (free) {
    words_[word] |= bit;
    summary_[word / kWordBits] |= summaryBit;
  } else {
    words_[word] &= ~bit;
    // The summary bit goes only with the word's last free object; cleared sooner, it would hide
    // the others from First.
    if (words_[word] == 0) summary_[word / kWordBits] &= ~summaryBit;
  }
}
