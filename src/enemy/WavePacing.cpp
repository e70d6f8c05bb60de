#include "enemy/WavePacing.h"

#include <algorithm>

namespace {

// Enemies a second over a whole battle: from a first level's trickle to a steady stream by level
// 21, where the track's hazards and the size of a wave take over the rise. Levels above 30 replay
// the first group's tracks, whose hazards are lighter, so their stream runs faster.
constexpr float kFirstLevelInflow = 0.8f;
constexpr float kInflowGainedPerLevel = 0.06f;
constexpr float kHighestInflow = 2.0f;
constexpr int kLastLevelOfOwnTrack = 30;
constexpr float kHighestInflowOnReplayedTracks = 2.5f;

// Level 40's waves; later levels, whose routes cannot hold more, keep its pace.
constexpr int kLargestWave = 50;

constexpr float kEnemySpeed = 1.6f;
constexpr int kFullSpeedWave = 10;
constexpr float kSpeedLostPerEnemy = 0.004f;

int WaveSize(int enemiesPerLine) { return std::clamp(enemiesPerLine, 1, kLargestWave); }

}  // namespace

float WavePause(int level, int enemiesPerLine) {
  const float levelsAfterFirst = static_cast<float>(std::max(level - 1, 0));
  const float highest =
      level > kLastLevelOfOwnTrack ? kHighestInflowOnReplayedTracks : kHighestInflow;
  const float inflow =
      std::min(kFirstLevelInflow + kInflowGainedPerLevel * levelsAfterFirst, highest);
  return static_cast<float>(WaveSize(enemiesPerLine)) / inflow;
}

float EnemySpeed(int enemiesPerLine) {
  const int beyondFullSpeed = std::max(WaveSize(enemiesPerLine) - kFullSpeedWave, 0);
  return kEnemySpeed - kSpeedLostPerEnemy * static_cast<float>(beyondFullSpeed);
}
