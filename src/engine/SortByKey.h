// A sort of records by a 64-bit key that moves each record a few times instead of comparing it
// many times: the physics sorts its cells and contacts with it every step, and the drawing the
// instances of its translucent batches every frame.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// Least significant byte first, over only the bytes in which the keys differ: keys made of a few
// small fields use few of their 64 bits. The bytes below `fromBit` are passed over: there the
// records' keys must already be in order, so that the sort on the bytes above it is the sort on the
// whole key. The sorted records may end up in either buffer; the two are swapped so that `records`
// holds them.
template <class Record, class KeyOf>
void SortByKey(std::vector<Record>& records, std::vector<Record>& scratch, KeyOf keyOf,
               int fromBit) {
  const std::size_t count = records.size();
  if (count < 64) {
    std::sort(records.begin(), records.end(),
              [&keyOf](const Record& a, const Record& b) { return keyOf(a) < keyOf(b); });
    return;
  }
  if (scratch.size() < count) scratch.resize(count);
  std::uint64_t differing = 0;
  const std::uint64_t firstKey = keyOf(records[0]);
  for (const Record& record : records) differing |= keyOf(record) ^ firstKey;
  int shifts[8];
  int digits = 0;
  for (int shift = fromBit; shift < 64; shift += 8) {
    if (((differing >> shift) & 0xFF) != 0) shifts[digits++] = shift;
  }
  std::uint32_t histograms[8][256] = {};
  for (const Record& record : records) {
    const std::uint64_t key = keyOf(record);
    for (int digit = 0; digit < digits; ++digit) ++histograms[digit][(key >> shifts[digit]) & 0xFF];
  }
  Record* from = records.data();
  Record* to = scratch.data();
  for (int digit = 0; digit < digits; ++digit) {
    std::uint32_t* offsets = histograms[digit];
    const int shift = shifts[digit];
    std::uint32_t sum = 0;
    for (int bucket = 0; bucket < 256; ++bucket) {
      const std::uint32_t size = offsets[bucket];
      offsets[bucket] = sum;
      sum += size;
    }
    for (std::size_t i = 0; i < count; ++i)
      to[offsets[(keyOf(from[i]) >> shift) & 0xFF]++] = from[i];
    std::swap(from, to);
  }
  if (from != records.data()) {
    scratch.resize(count);
    records.swap(scratch);
  }
}

}  // namespace engine
