#include "content/WavePacing.h"

#include <algorithm>

namespace content {
namespace {

constexpr float kWavePauseSec = 2.0f;
constexpr float kWavePausePerEnemySec = 0.8f;
constexpr float kEnemySpeed = 1.6f;
constexpr float kSlowestEnemySpeed = 0.8f;
constexpr int kFullSpeedWave = 10;
constexpr float kSpeedLostPerEnemy = 0.02f;

}  // namespace

float WavePause(int enemiesPerLine) {
  return kWavePauseSec + kWavePausePerEnemySec * static_cast<float>(enemiesPerLine);
}

float EnemySpeed(int enemiesPerLine) {
  const int beyondFullSpeed = std::max(enemiesPerLine - kFullSpeedWave, 0);
  return std::max(kEnemySpeed - kSpeedLostPerEnemy * static_cast<float>(beyondFullSpeed),
                  kSlowestEnemySpeed);
}

}  // namespace content
