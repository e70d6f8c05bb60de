// What each frame costs the engine on the machine it runs on: the wall time of its update and its
// draw submission (one Engine::RunFrame, not the GPU's work after it), gathered from the first
// frame on. A histogram of fixed bins keeps any number of frames without memory per frame, so
// that a run can say its median and slow frames however long it plays.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class FrameTimes {
 public:
  // Frames are placed in bins this wide; the percentiles are these bins' upper edges.
  static constexpr double kBinSeconds = 0.000'05;
  // Frames longer than the last bin's edge (a scene load, a stall) count in the last bin.
  static constexpr std::size_t kBins = 4000;  // up to 0.2 s

  void Record(double seconds);
  long Count() const { return count_; }
  // The least frame time that `share` (0 to 1) of the frames take at most, in milliseconds; 0
  // before any frame.
  double PercentileMs(double share) const;
  double LongestMs() const { return longest_ * 1000.0; }
  // One line, "over N frames: median A ms, 95th percentile B ms, longest C ms", into `text`
  // (cut to `size`), without allocating: a running game may print it between frames.
  void Describe(char* text, std::size_t size) const;

 private:
  std::array<std::uint32_t, kBins> bins_{};
  long count_ = 0;
  double longest_ = 0.0;  // seconds
};

}  // namespace engine
