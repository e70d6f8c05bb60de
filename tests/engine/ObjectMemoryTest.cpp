// Clones keep their roots near one another so that a crowd's frame reads packed memory; a block
// given back must return to the place it came from, or the two places would mix over a few
// scene loads and the packing would be lost.
#include "engine/ObjectMemory.h"

#include "engine/Prefetch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

using engine::object_memory::Allocate;
using engine::object_memory::Free;
using engine::object_memory::Place;
using engine::object_memory::PlaceScope;

constexpr std::size_t kSize = 208;

void* AllocateIn(Place place) {
  const PlaceScope scope(place);
  return Allocate(kSize);
}

TEST(ObjectMemory, AFreedBlockIsHandedOutAgainOnlyInItsOwnPlace) {
  for (const Place home : {Place::kNear, Place::kApart}) {
    const Place other = home == Place::kNear ? Place::kApart : Place::kNear;
    void* block = AllocateIn(home);
    // Freed outside any scope, as a scene's unload frees its objects.
    Free(block, kSize);
    void* fromOther = AllocateIn(other);
    EXPECT_NE(fromOther, block);
    void* again = AllocateIn(home);
    EXPECT_EQ(again, block);
    Free(fromOther, kSize);
    Free(again, kSize);
  }
}

TEST(ObjectMemory, AScopeEndsWithItsOwnPlaceAndRestoresTheOuterOne) {
  void* inner = nullptr;
  void* outer = nullptr;
  {
    const PlaceScope near(Place::kNear);
    {
      const PlaceScope apart(Place::kApart);
      inner = Allocate(kSize);
    }
    outer = Allocate(kSize);
  }
  Free(inner, kSize);
  Free(outer, kSize);
  // Both went home: the next near block is the outer one, the next apart block the inner one.
  EXPECT_EQ(AllocateIn(Place::kNear), outer);
  EXPECT_EQ(AllocateIn(Place::kApart), inner);
  Free(outer, kSize);
  Free(inner, kSize);
}

// What a walk reads of a near record is one line: a block of a line or more begins on one, and a
// smaller block (a root's list of components) lies within one line instead of taking a whole one.
TEST(ObjectMemory, NearBlocksReadTheirFirstBytesFromOneCacheLine) {
  const auto line = [](const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) / engine::kCacheLine;
  };
  // Sizes as a crowd's roots and components have them. Enough of each that most are cut afresh,
  // whatever blocks earlier tests left free.
  constexpr std::size_t kBlocks = 1024;
  for (const std::size_t size :
       {std::size_t{16}, std::size_t{48}, std::size_t{80}, std::size_t{144}, kSize}) {
    SCOPED_TRACE(size);
    const std::size_t firstBytes = std::min(size, engine::kCacheLine);
    std::vector<void*> blocks;
    {
      const PlaceScope near(Place::kNear);
      for (std::size_t i = 0; i < kBlocks; ++i) blocks.push_back(Allocate(size));
    }
    std::set<std::uintptr_t> lines;
    for (void* block : blocks) {
      EXPECT_EQ(line(block), line(static_cast<char*>(block) + firstBytes - 1));
      if (size >= engine::kCacheLine) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % engine::kCacheLine, 0u);
      }
      lines.insert(line(block));
    }
    if (2 * size <= engine::kCacheLine) {
      EXPECT_LE(lines.size(), kBlocks / 2) << "small blocks share lines";
    }
    for (void* block : blocks) Free(block, size);
  }
}

}  // namespace
