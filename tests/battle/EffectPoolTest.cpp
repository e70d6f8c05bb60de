// The death-effect pools: their size, where a shown effect goes, how long it shows in game time,
// growth at the scene root, and which effects the two kinds of soldier death use.
#include "BattleFixture.h"

#include "engine/Time.h"

#include <vector>

namespace battle_test {
namespace {

class EffectPool : public BattleFixture {};

TEST_F(EffectPool, EachPoolBuildsTwiceTheCapWhateverTheUnlimitedModes) {
  for (const int cap : {10, 60}) {
    setup.unlimitedPlayer = setup.unlimitedEnemy = true;
    StartBattle(cap);
    for (PoolManager* pool : {&PlayerEffects(), &EnemyEffects()}) {
      EXPECT_EQ(pool->objectPool.size(), static_cast<std::size_t>(2 * cap))
          << pool->Owner().name << " at cap " << cap;
      EXPECT_TRUE(Showing(*pool).empty());
      for (const auto& effect : pool->objectPool) ASSERT_EQ(effect->Parent(), &pool->Owner());
    }
  }
}

TEST_F(EffectPool, AnEffectShowsAtItsPlaceForThreeScaledSeconds) {
  StartBattle();
  const double start = Now();
  PlayerEffects().SpawnParticle({1.0f, 2.0f, 3.0f});

  ASSERT_EQ(Showing(PlayerEffects()).size(), 1u);
  engine::SceneObject& effect = *Showing(PlayerEffects()).front();
  EXPECT_EQ(&effect, PlayerEffects().objectPool.front().Get());
  EXPECT_EQ(effect.Position(), glm::vec3(1.0f, 2.0f, 3.0f));

  while (Now() - start < 2.95 - 1e-6) Tick();
  EXPECT_TRUE(effect.ActiveSelf());
  Tick();
  EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(EffectPool, FrozenGameTimeKeepsEffectsShowing) {
  StartBattle();
  EnemyEffects().SpawnParticle({});
  Tick(20);
  engine::Time::SetScale(0.0f);
  Tick(200);
  EXPECT_EQ(Showing(EnemyEffects()).size(), 1u);
  engine::Time::SetScale(1.0f);
  Tick(39);
  EXPECT_EQ(Showing(EnemyEffects()).size(), 1u);
  Tick();
  EXPECT_TRUE(Showing(EnemyEffects()).empty());
}

TEST_F(EffectPool, TheTwentyFirstEffectWithinThreeSecondsGrowsThePoolAtTheSceneRoot) {
  StartBattle();
  for (int i = 0; i < 21; ++i) {
    PlayerEffects().SpawnParticle({static_cast<float>(i), 0.0f, 0.0f});
    Tick();
  }
  ASSERT_EQ(PlayerEffects().objectPool.size(), 21u);
  engine::SceneObject& grown = *PlayerEffects().objectPool.back();
  EXPECT_EQ(grown.Parent(), nullptr);
  EXPECT_TRUE(grown.ActiveInScene());
  EXPECT_EQ(grown.Position(), glm::vec3(20.0f, 0.0f, 0.0f));
  EXPECT_EQ(Showing(PlayerEffects()).size(), 21u);

  // Once its time is over the grown effect is an ordinary free effect of the pool.
  Tick(60);
  EXPECT_TRUE(Showing(PlayerEffects()).empty());
  for (int i = 0; i < 21; ++i) PlayerEffects().SpawnParticle({});
  EXPECT_EQ(PlayerEffects().objectPool.size(), 21u);
  EXPECT_TRUE(grown.ActiveSelf());
}

// Each showing has its own clock: a routine ends the showing of its effect at its own time, even
// if the effect was hidden and handed out again meanwhile.
TEST_F(EffectPool, AnEffectReusedEarlyIsHiddenWhenTheFirstShowingEnds) {
  StartBattle();
  EnemyEffects().SpawnParticle({});
  engine::SceneObject& effect = *Showing(EnemyEffects()).front();
  Tick(20);
  effect.SetActive(false);
  EnemyEffects().SpawnParticle({5.0f, 0.0f, 0.0f});
  ASSERT_TRUE(effect.ActiveSelf()) << "the first free effect is handed out again";

  Tick(40);  // three seconds after the first showing
  EXPECT_FALSE(effect.ActiveSelf());
}

TEST_F(EffectPool, PlayerDeathsUseTheWoodPoolAndEnemyDeathsTheOther) {
  StartBattle();
  engine::SceneObject& soldier = PlayerPool().SpawnSoldier({2.0f, 0.5f, -1.0f});
  engine::SceneObject& enemy = EnemyPool().SpawnSoldier({-2.0f, 0.0f, 8.0f});
  Tick();

  PlayerOf(soldier).Die();
  EnemyOf(enemy).Die(1);

  ASSERT_EQ(Showing(PlayerEffects()).size(), 1u);
  ASSERT_EQ(Showing(EnemyEffects()).size(), 1u);
  EXPECT_EQ(Showing(PlayerEffects()).front()->Position(), glm::vec3(2.0f, 1.5f, -1.0f));
  EXPECT_EQ(Showing(EnemyEffects()).front()->Position(), glm::vec3(-2.0f, 1.0f, 8.0f));
  EXPECT_EQ(PlayerOf(soldier).pm.Get(), &PlayerEffects());
  EXPECT_EQ(EnemyOf(enemy).pm.Get(), &EnemyEffects());
}

// A soldier placed and killed within one frame has had no first frame yet.
TEST_F(EffectPool, ASoldierThatDiesBeforeItsFirstFrameStillShowsItsEffect) {
  StartBattle();
  engine::SceneObject& soldier = PlayerPool().SpawnSoldier({});
  engine::SceneObject& enemy = EnemyPool().SpawnSoldier({});
  PlayerOf(soldier).Die();
  EnemyOf(enemy).Die(1);
  EXPECT_EQ(Showing(PlayerEffects()).size(), 1u);
  EXPECT_EQ(Showing(EnemyEffects()).size(), 1u);
  EXPECT_FALSE(soldier.ActiveSelf());
  EXPECT_FALSE(enemy.ActiveSelf());
}

}  // namespace
}  // namespace battle_test
