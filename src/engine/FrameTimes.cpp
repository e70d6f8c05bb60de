#include "engine/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

void FrameTimes::Record(double seconds) {
  const double bin = std::max(0.0, std::ceil(seconds / kBinSeconds) - 1.0);
  ++bins_[static_cast<std::size_t>(std::min(bin, static_cast<double>(kBins - 1)))];
  ++count_;
  longest_ = std::max(longest_, seconds);
}

double FrameTimes::PercentileMs(double share) const {
  if (count_ == 0) return 0.0;
  // The frame at this rank (from 1) is the first whose bin reaches it.
  const long rank = std::max(
      1L, static_cast<long>(std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(count_))));
  long seen = 0;
  for (std::size_t bin = 0; bin < kBins; ++bin) {
    seen += bins_[bin];
    if (seen < rank) continue;
    // No frame of the bin is longer than the longest, nor is any past the last bin's edge.
    if (bin + 1 == kBins) return LongestMs();
    return std::min(static_cast<double>(bin + 1) * kBinSeconds, longest_) * 1000.0;
  }
  return LongestMs();
}

void FrameTimes::Describe(char* text, std::size_t size) const {
  std::snprintf(text, size,
                "over %ld frames: median %.2f ms, 95th percentile %.2f ms, longest %.2f ms", count_,
                PercentileMs(0.5), PercentileMs(0.95), LongestMs());
}

}  // namespace engine
