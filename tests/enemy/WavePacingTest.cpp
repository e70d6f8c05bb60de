// The enemy's pace across the levels: the stream may only thicken as the levels go on, and a level
// past the last authored one, or a stored level far out of range, must still give a battle that
// can be played.
#include "enemy/WavePacing.h"

#include "battle/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kAuthoredBaseRef = 10;

float Inflow(int level) {
  const int enemies = GameManager::EnemiesPerLine(level, kAuthoredBaseRef);
  return static_cast<float>(enemies) / WavePause(level, enemies);
}

TEST(WavePacing, TheStreamOfEnemiesNeverThinsFromOneLevelToTheNext) {
  for (int level = 2; level <= 40; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_GE(Inflow(level), Inflow(level - 1));
  }
  EXPECT_GT(Inflow(40), 2.0f * Inflow(1));
}

TEST(WavePacing, EveryStoredLevelGivesAPauseAndAWalkThatCanBePlayed) {
  for (const int level : {-5, 0, 1, 40, 41, 500, 9999}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const int enemies = GameManager::EnemiesPerLine(level, kAuthoredBaseRef);
    const float pause = WavePause(level, enemies);
    const float speed = EnemySpeed(enemies);
    EXPECT_TRUE(std::isfinite(pause) && std::isfinite(speed));
    EXPECT_GT(pause, 1.0f);
    EXPECT_LT(pause, 60.0f);
    EXPECT_GT(speed, 1.0f);
    EXPECT_LE(speed, EnemySpeed(0));
  }
}

}  // namespace
