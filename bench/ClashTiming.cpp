// BattleBench's clash on its same field, timed by a plain program of ours, since Google Benchmark
// has no build for the browser: the desktop build and the browser build (run under Node) time the
// same frames, so that the browser's WebAssembly can be set against the desktop's code.
//   ClashTiming [soldiers per side, default 2000] [rounds, default 9]
// Prints the milliseconds per frame of the median round and of the quickest.
#include "Clash.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kDefaultPerSide = 2000;
constexpr int kDefaultRounds = 9;

// A whole number from 1 to `most`, or 0 when the text is none.
long Count(const char* text, long most) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return (end != text && *end == '\0' && value >= 1 && value <= most) ? value : 0;
}

// Seconds per frame over one round of the clash's timed frames: as in BattleBench, both sides are
// placed again, untimed, each time the fronts have worn each other down.
double TimeRound(clash::Clash& clash, int perSide) {
  double spent = 0.0;
  for (int frame = 0; frame < clash::kTimedFrames; ++frame) {
    if (frame % clash::kFramesPerClash == 0) {
      clash.PlaceBothSides(perSide, clash::kReferenceWidth, clash::kReferenceDepth);
    }
    const auto began = std::chrono::steady_clock::now();
    clash.game.RunFrame(clash::kFrameTime);
    spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }
  return spent / clash::kTimedFrames;
}

}  // namespace

int main(int argc, char** argv) {
  const int perSide = argc > 1 ? static_cast<int>(Count(argv[1], 20000)) : kDefaultPerSide;
  const int rounds = argc > 2 ? static_cast<int>(Count(argv[2], 1000)) : kDefaultRounds;
  if (argc > 3 || perSide == 0 || rounds == 0) {
    std::fprintf(stderr,
                 "usage: ClashTiming [soldiers per side, 1 to 20000] [rounds, 1 to 1000]\n");
    return 2;
  }
  clash::Clash clash(clash::kClashSoldierCap);
  // Warm-up: a whole clash, so that the soldiers have had their first frames and the effect pools
  // have grown to what a clash needs.
  clash.PlaceBothSides(perSide, clash::kReferenceWidth, clash::kReferenceDepth);
  for (int i = 0; i < clash::kFramesPerClash; ++i) clash.game.RunFrame(clash::kFrameTime);
  std::vector<double> perFrame;
  for (int round = 0; round < rounds; ++round) perFrame.push_back(TimeRound(clash, perSide));
  std::sort(perFrame.begin(), perFrame.end());
  std::printf(
      "clash of %d soldiers per side, same field: %.4f ms a frame (median of %d rounds of "
      "%d frames), quickest round %.4f ms\n",
      perSide, perFrame[perFrame.size() / 2] * 1000.0, rounds, clash::kTimedFrames,
      perFrame.front() * 1000.0);
  return 0;
}
