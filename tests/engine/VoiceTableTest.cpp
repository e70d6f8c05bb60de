// The voice table against a plain map doing the same adds, replays and frees: keys that crowd one
// probe run, freeing from the middle of a run, and growing past the room it was made with.
#include "engine/audio/VoiceTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace engine_test {
namespace {

using Table = engine::VoiceTable<int>;

void ExpectSame(const Table& table, const std::map<std::uint64_t, int>& model,
                std::uint64_t keyCount) {
  ASSERT_EQ(table.Size(), model.size());
  for (std::uint64_t key = 0; key < keyCount; ++key) {
    const int* voice = table.Find(key);
    const auto expected = model.find(key);
    if (expected == model.end()) {
      EXPECT_EQ(voice, nullptr) << "key " << key;
    } else {
      ASSERT_NE(voice, nullptr) << "key " << key;
      EXPECT_EQ(*voice, expected->second) << "key " << key;
    }
  }
}

TEST(VoiceTable, FindsWhatAMapFindsThroughAddsFreesAndGrowth) {
  // Few keys in a small table, so that runs collide and wrap; room 4 makes it grow a few times.
  constexpr std::uint64_t kKeys = 40;
  Table table(4);
  std::map<std::uint64_t, int> model;
  std::mt19937 random(16);
  for (int step = 0; step < 4000; ++step) {
    const std::uint64_t key = random() % kKeys;
    if (random() % 3 == 0) {
      table.Erase(key);
      model.erase(key);
    } else if (int* voice = table.Find(key)) {
      *voice = step;
      model[key] = step;
    } else {
      table.Add(key, step);
      model[key] = step;
    }
    if (step % 97 == 0) {
      table.EraseIf([](int voice) { return voice % 2 == 0; });
      std::erase_if(model, [](const auto& entry) { return entry.second % 2 == 0; });
    }
    ExpectSame(table, model, kKeys);
  }
}

TEST(VoiceTable, KeysOfHandlesApartByGenerationAreDistinct) {
  // A slot reused by a new object keeps its index and gets the next generation.
  Table table(8);
  const std::uint64_t older = (std::uint64_t{7} << 32) | 1;
  const std::uint64_t newer = (std::uint64_t{7} << 32) | 2;
  table.Add(older, 1);
  table.Add(newer, 2);
  table.Erase(older);
  EXPECT_EQ(table.Find(older), nullptr);
  ASSERT_NE(table.Find(newer), nullptr);
  EXPECT_EQ(*table.Find(newer), 2);
}

}  // namespace
}  // namespace engine_test
