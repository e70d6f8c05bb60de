// The two spawn routines of the battle state: one soldier per position every waitSec scaled
// seconds, the splash on every third, the end-of-batch set-up of player soldiers, and the killing
// of the side's earlier soldiers unless that side's unlimited mode is on.
#include "BattleFixture.h"

#include "engine/Time.h"

#include <cstddef>
#include <string>
#include <vector>

namespace battle_test {
namespace {

class SoldierSpawning : public BattleFixture {
 protected:
  void RecordPlayerLine(int count) {
    for (int i = 0; i < count; ++i) {
      Battle().SetPlayerPos({static_cast<float>(i), kGroundTop, -2.0f});
    }
  }

  void RecordEnemyLine(int count, float height = 0.5f) {
    for (int i = 0; i < count; ++i) {
      Battle().SetEnemyPos({static_cast<float>(i), height, 20.0f});
    }
  }

  // Runs frames until `until` scaled seconds after `start` and notes, for each soldier of the
  // pool, when it was first seen live (in seconds after `start`).
  std::vector<double> PlacementTimes(const NinjaPoolManager& pool, double start, double until) {
    std::vector<double> times;
    const auto note = [&] {
      const std::size_t live = Live(pool).size();
      while (times.size() < live) times.push_back(Now() - start);
    };
    note();
    while (Now() - start < until - 1e-6) {
      Tick();
      note();
    }
    return times;
  }
};

// Both sides place a batch the same way; they differ in where a soldier stands and in whether
// the recorded line outlasts the batch.
struct PlacementCase {
  const char* side;
  bool enemy;
  float drop;           // how far below its recorded height a soldier stands
  bool keepsPositions;  // the player's line is emptied by the next press, not by the batch
};

class BatchPlacement : public SoldierSpawning, public testing::WithParamInterface<PlacementCase> {
 protected:
  static constexpr float kEnemyLineHeight = 2.0f;

  bool EnemySide() const { return GetParam().enemy; }
  float RecordedHeight() const { return EnemySide() ? kEnemyLineHeight : kGroundTop; }
  void Record(int count) {
    if (EnemySide()) {
      RecordEnemyLine(count, kEnemyLineHeight);
    } else {
      RecordPlayerLine(count);
    }
  }
  void Place() {
    if (EnemySide()) {
      Battle().SetEnemy();
    } else {
      Battle().SetPlayer();
    }
  }
  NinjaPoolManager& Pool() { return EnemySide() ? EnemyPool() : PlayerPool(); }
  bool Splashed(engine::SceneObject& soldier) {
    return (EnemySide() ? EnemyOf(soldier).splash : PlayerOf(soldier).splash)->ActiveSelf();
  }
  std::size_t InBatch() { return EnemySide() ? Battle().enemies.size() : Battle().players.size(); }
  std::size_t Recorded() {
    return EnemySide() ? Battle().enemyPositions.size() : Battle().PlayerPositions.size();
  }
};

TEST_P(BatchPlacement, OneSoldierPerWaitAtItsPositionWithEveryThirdSplashed) {
  constexpr std::size_t kCount = 7;
  StartBattle();
  Record(static_cast<int>(kCount));
  const double start = Now();
  Place();

  // Until just before the wait after the last soldier ends the batch.
  const std::vector<double> times = PlacementTimes(Pool(), start, 0.2 * kCount - 0.05);
  ASSERT_EQ(times.size(), kCount);
  const std::vector<engine::SceneObject*> batch = Live(Pool());
  for (std::size_t k = 0; k < batch.size(); ++k) {
    SCOPED_TRACE("soldier " + std::to_string(k + 1));
    EXPECT_NEAR(times[k], 0.2 * static_cast<double>(k), 1e-3);
    EXPECT_NEAR(batch[k]->Position().x, static_cast<float>(k), 1e-5f);
    EXPECT_NEAR(batch[k]->Position().y, RecordedHeight() - GetParam().drop, 1e-5f);
    EXPECT_EQ(Splashed(*batch[k]), (k + 1) % 3 == 0);
  }
  EXPECT_EQ(InBatch(), kCount);

  Tick(2);
  EXPECT_EQ(InBatch(), 0u);
  EXPECT_EQ(Recorded(), GetParam().keepsPositions ? kCount : 0u);
}

INSTANTIATE_TEST_SUITE_P(Sides, BatchPlacement,
                         testing::Values(PlacementCase{"Player", false, 0.0f, true},
                                         PlacementCase{"Enemy", true, 0.5f, false}),
                         [](const testing::TestParamInfo<PlacementCase>& param) {
                           return std::string(param.param.side);
                         });

TEST_F(SoldierSpawning, APlayersBatchIsSetRunningOneWaitAfterItsLastSoldier) {
  StartBattle();
  RecordPlayerLine(7);
  const double start = Now();
  Battle().SetPlayer();
  PlacementTimes(PlayerPool(), start, 1.35);
  const std::vector<engine::SceneObject*> batch = Live(PlayerPool());
  ASSERT_EQ(batch.size(), 7u);
  for (engine::SceneObject* soldier : batch) EXPECT_FALSE(PlayerOf(*soldier).canMove);

  Tick();  // 1.4 s
  for (engine::SceneObject* soldier : batch) {
    const Player& player = PlayerOf(*soldier);
    EXPECT_TRUE(player.canMove);
    EXPECT_FLOAT_EQ(player.speed, 2.0f);
    EXPECT_EQ(player.life, 1);
    EXPECT_FALSE(player.ThrowWeapon);
    EXPECT_TRUE(player.isClonable);
  }
}

TEST_F(SoldierSpawning, TheBootBonusSetsTheSpeedOfTheWholeBatch) {
  struct BootCase {
    float bootSpeed;
    float speed;
  };
  for (const auto [bootSpeed, speed] : {BootCase{0.0f, 2.0f}, {0.5f, 3.0f}, {1.25f, 4.5f}}) {
    StartBattle();
    Battle().bonus.bootSpeed = bootSpeed;
    RecordPlayerLine(2);
    Battle().SetPlayer();
    Tick(8);
    for (engine::SceneObject* soldier : Live(PlayerPool())) {
      EXPECT_FLOAT_EQ(PlayerOf(*soldier).speed, speed) << "boot " << bootSpeed;
    }
  }
}

// A soldier that served before keeps its last life, weapon and flags until its new batch ends.
TEST_F(SoldierSpawning, ASoldierFromAnEarlierBatchIsResetWhenItsNewBatchEnds) {
  StartBattle();
  engine::SceneObject& veteran = PlayerPool().SpawnSoldier({0.0f, 0.0f, 0.0f});
  Player& player = PlayerOf(veteran);
  player.life = 2;
  player.ThrowWeapon = true;
  player.speed = 7.0f;
  player.isClonable = false;
  player.Die();

  RecordPlayerLine(2);
  Battle().SetPlayer();
  ASSERT_EQ(Live(PlayerPool()).front(), &veteran) << "the oldest free soldier is reused";
  EXPECT_EQ(player.life, 2);
  EXPECT_TRUE(player.ThrowWeapon);

  Tick(8);
  EXPECT_EQ(player.life, 1);
  EXPECT_FALSE(player.ThrowWeapon);
  EXPECT_FLOAT_EQ(player.speed, 2.0f);
  EXPECT_TRUE(player.isClonable);
  EXPECT_TRUE(player.canMove);
}

// Soldiers of a batch fight while the rest is placed; one that died is set up with the others
// but stays dead.
TEST_F(SoldierSpawning, ASoldierThatDiesDuringItsBatchStaysDeadWhenTheBatchEnds) {
  StartBattle();
  Battle().bonus.NbWithonelifemore = 1.0f;
  RecordPlayerLine(2);
  Battle().SetPlayer();
  Tick(6);
  engine::SceneObject& fallen = *Live(PlayerPool()).front();
  PlayerOf(fallen).Die();

  Tick(2);
  EXPECT_FALSE(fallen.ActiveSelf());
  EXPECT_TRUE(PlayerOf(fallen).canMove);
  EXPECT_TRUE(PlayerOf(fallen).isClonable);
  EXPECT_EQ(PlayerOf(fallen).life, 2);
  EXPECT_EQ(Live(PlayerPool()).size(), 1u);
}

TEST_F(SoldierSpawning, AnEmptyLineClearsTheFieldAndEndsWithoutWaiting) {
  StartBattle();
  Battle().bonus.NbWithonelifemore = 0.5f;
  Battle().bonus.NbWithoneArrowmore = 0.5f;
  SpawnPlayers(3);

  Battle().SetPlayer();

  EXPECT_TRUE(Live(PlayerPool()).empty());
  EXPECT_EQ(Showing(PlayerEffects()).size(), 3u);
  EXPECT_TRUE(Battle().players.empty());
}

TEST_F(SoldierSpawning, UnlimitedModeKeepsTheEarlierSoldiersOfThatSideOnly) {
  setup.unlimitedPlayer = true;
  StartBattle();
  SpawnPlayers(98);
  SpawnEnemies(3);
  RecordPlayerLine(4);
  RecordEnemyLine(2);

  Battle().SetPlayer();
  Battle().SetEnemy();
  Tick(20);

  EXPECT_EQ(Live(PlayerPool()).size(), 102u);
  EXPECT_EQ(PlayerPool().objectPool.size(), 102u) << "the pool grows for the new soldiers";
  EXPECT_TRUE(Showing(PlayerEffects()).empty());
  EXPECT_EQ(Live(EnemyPool()).size(), 2u) << "the enemy side is not unlimited";
  EXPECT_EQ(Battle().Money(), 3);
}

TEST_F(SoldierSpawning, EnemyUnlimitedModeKeepsTheLastWaveAlive) {
  setup.unlimitedEnemy = true;
  StartBattle();
  SpawnEnemies(4);
  SpawnPlayers(2);
  RecordEnemyLine(3);
  RecordPlayerLine(1);

  Battle().SetEnemy();
  Battle().SetPlayer();
  Tick(20);

  EXPECT_EQ(Live(EnemyPool()).size(), 7u);
  EXPECT_EQ(Battle().Money(), 0);
  EXPECT_EQ(Live(PlayerPool()).size(), 1u);
}

struct WaveCase {
  int coinMultiplicator;
  int coins;
};

class ANewWave : public SoldierSpawning, public testing::WithParamInterface<WaveCase> {};

TEST_P(ANewWave, KillsTheLastWavesSurvivorsAndPaysForEach) {
  StartBattle();
  Battle().bonus.coinMultiplicator = GetParam().coinMultiplicator;
  SpawnEnemies(4);
  RecordEnemyLine(3);

  Battle().SetEnemy();

  EXPECT_EQ(Battle().Money(), GetParam().coins);
  EXPECT_EQ(Showing(EnemyEffects()).size(), 4u);
  ASSERT_EQ(Live(EnemyPool()).size(), 1u) << "the first enemy of the new wave is placed at once";
  EXPECT_EQ(Battle().enemies.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Multipliers, ANewWave,
                         testing::Values(WaveCase{0, 4}, WaveCase{1, 4}, WaveCase{2, 8},
                                         WaveCase{3, 12}),
                         [](const testing::TestParamInfo<WaveCase>& param) {
                           return "Times" + std::to_string(param.param.coinMultiplicator);
                         });

// A boss is no pooled soldier: a new wave leaves it alone.
TEST_F(SoldierSpawning, ANewWaveLeavesTheBossStanding) {
  StartBattle();
  engine::SceneObject& boss = EnemyPool().SpawnBoss(false, 1.5f);
  RecordEnemyLine(1);
  Battle().SetEnemy();
  EXPECT_TRUE(boss.ActiveInScene());
  EXPECT_EQ(Battle().Money(), 0);
}

TEST_F(SoldierSpawning, PlacementStandsStillWhileGameTimeIsFrozen) {
  StartBattle();
  RecordPlayerLine(3);
  RecordEnemyLine(3);
  Battle().SetPlayer();
  Battle().SetEnemy();
  Tick(4);
  ASSERT_EQ(Live(PlayerPool()).size(), 2u);
  ASSERT_EQ(Live(EnemyPool()).size(), 2u);

  engine::Time::SetScale(0.0f);
  Tick(100);
  EXPECT_EQ(Live(PlayerPool()).size(), 2u);
  EXPECT_EQ(Live(EnemyPool()).size(), 2u);
  EXPECT_FALSE(PlayerOf(*Live(PlayerPool()).front()).canMove);

  engine::Time::SetScale(1.0f);
  Tick(4);
  EXPECT_EQ(Live(PlayerPool()).size(), 3u);
  EXPECT_EQ(Live(EnemyPool()).size(), 3u);
  EXPECT_FALSE(PlayerOf(*Live(PlayerPool()).front()).canMove);
  Tick(4);
  EXPECT_TRUE(PlayerOf(*Live(PlayerPool()).front()).canMove);
}

// The routines on the battle state run side by side and end with the scene.
TEST_F(SoldierSpawning, APlayerAndAnEnemyBatchRunSideBySide) {
  StartBattle();
  RecordPlayerLine(5);
  Battle().SetPlayer();
  Tick(4);
  RecordEnemyLine(5);
  Battle().SetEnemy();
  Tick(4);
  EXPECT_EQ(Live(PlayerPool()).size(), 3u);
  EXPECT_EQ(Live(EnemyPool()).size(), 2u);
  Tick(16);
  EXPECT_EQ(Live(PlayerPool()).size(), 5u);
  EXPECT_EQ(Live(EnemyPool()).size(), 5u);
  EXPECT_TRUE(Battle().players.empty());
  EXPECT_TRUE(Battle().enemies.empty());
}

}  // namespace
}  // namespace battle_test
