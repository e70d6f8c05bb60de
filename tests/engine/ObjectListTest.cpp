// An object's children and components keep their order through every add and removal, and each
// entry is destroyed exactly once, whether the list holds it inside itself or in a block: a slip
// at the step from one entry to two would lose a component or run its destructor twice.
#include "engine/ObjectList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Entry {
  Entry(int entryId, std::vector<int>& endedList) : id(entryId), ended(endedList) {}
  ~Entry() { ended.push_back(id); }
  int id;
  std::vector<int>& ended;
};

std::vector<int> Ids(const engine::ObjectList<Entry>& list) {
  std::vector<int> ids;
  for (const auto& entry : list) ids.push_back(entry->id);
  return ids;
}

TEST(ObjectList, KeepsOrderAndEndsEachEntryOnceAcrossItsGrowth) {
  struct Case {
    int count;
    std::size_t erased;  // the place removed after adding `count`
  };
  for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{2, 1}, Case{3, 1}, Case{5, 4}, Case{9, 0}}) {
    SCOPED_TRACE(std::to_string(c.count) + " entries, removing #" + std::to_string(c.erased));
    std::vector<int> ended;
    std::vector<int> expected;
    {
      engine::ObjectList<Entry> list;
      for (int id = 0; id < c.count; ++id) {
        list.push_back(std::make_unique<Entry>(id, ended));
        expected.push_back(id);
      }
      EXPECT_EQ(Ids(list), expected);
      const std::unique_ptr<Entry> taken = std::move(list[c.erased]);
      list.erase(list.begin() + c.erased);
      expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(c.erased));
      EXPECT_EQ(Ids(list), expected);
      EXPECT_TRUE(ended.empty()) << "removing an entry that was moved out ends nothing";
      list.push_back(std::make_unique<Entry>(c.count, ended));
      expected.push_back(c.count);
      EXPECT_EQ(Ids(list), expected);
      EXPECT_EQ(list.back()->id, c.count);
    }
    // Every entry ended, once: the one taken out with its holder, the rest with the list.
    std::vector<int> all(static_cast<std::size_t>(c.count) + 1);
    std::iota(all.begin(), all.end(), 0);
    std::sort(ended.begin(), ended.end());
    EXPECT_EQ(ended, all);
  }
}

TEST(ObjectList, ClearEndsEntriesInOrderAndTheListTakesNewOnes) {
  for (const int count : {1, 2, 6}) {
    SCOPED_TRACE(count);
    std::vector<int> ended;
    engine::ObjectList<Entry> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int id = 0; id < count; ++id) list.push_back(std::make_unique<Entry>(id, ended));
    list.clear();
    std::vector<int> inOrder(static_cast<std::size_t>(count));
    std::iota(inOrder.begin(), inOrder.end(), 0);
    EXPECT_EQ(ended, inOrder);
    EXPECT_TRUE(list.empty());
    list.push_back(std::make_unique<Entry>(count, ended));
    EXPECT_EQ(Ids(list), std::vector<int>{count});
  }
}

}  // namespace
