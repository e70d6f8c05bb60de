// The soldier pools: how many soldiers they build, which soldier a request gets, growth when all
// are in use, Clear, and the bosses the enemy pool makes.
#include "BattleFixture.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace battle_test {
namespace {

class SoldierPool : public BattleFixture {};

// One row of the table. With a cap of 10 a limited side gets 2 * 10 = 20 soldiers and an unlimited
// one 100. At 50 both rules give 100, and at 51 the unlimited side is back to twice the cap, 102.
struct SizeCase {
  int cap;
  bool unlimitedPlayer;
  bool unlimitedEnemy;
  std::size_t playerPool;
  std::size_t enemyPool;
};

class PoolSize : public SoldierPool, public testing::WithParamInterface<SizeCase> {};

TEST_P(PoolSize, IsTwiceTheCapOrAHundredForAnUnlimitedSideUpToACapOfFifty) {
  const SizeCase& size = GetParam();
  setup.unlimitedPlayer = size.unlimitedPlayer;
  setup.unlimitedEnemy = size.unlimitedEnemy;
  StartBattle(size.cap);

  for (NinjaPoolManager* pool : {&PlayerPool(), &EnemyPool()}) {
    // The loop holds both pools, so the address tells which of the two expected sizes applies.
    const std::size_t expected = pool == &PlayerPool() ? size.playerPool : size.enemyPool;
    EXPECT_EQ(pool->objectPool.size(), expected) << pool->Owner().name;
    // The pool object has no children besides its soldiers, so its child count must equal the size
    // of the list.
    EXPECT_EQ(pool->Owner().ChildCount(), expected) << pool->Owner().name;
    EXPECT_TRUE(Live(*pool).empty()) << pool->Owner().name;
    for (const auto& soldier : pool->objectPool) {
      ASSERT_EQ(soldier->Parent(), &pool->Owner());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Caps, PoolSize,
    testing::Values(SizeCase{10, false, false, 20, 20}, SizeCase{10, true, false, 100, 20},
                    SizeCase{10, false, true, 20, 100}, SizeCase{50, true, true, 100, 100},
                    SizeCase{51, true, false, 102, 102}, SizeCase{60, true, true, 120, 120},
                    SizeCase{3, false, false, 6, 6}),
    [](const testing::TestParamInfo<SizeCase>& param) {
      // Test names must be unique and made of letters and digits, so the flags are spelled out: a
      // cap of 10 with an unlimited player side becomes "Cap10UnlimitedPlayer".
      const SizeCase& size = param.param;
      return "Cap" + std::to_string(size.cap) + (size.unlimitedPlayer ? "UnlimitedPlayer" : "") +
             (size.unlimitedEnemy ? "UnlimitedEnemy" : "");
    });

TEST_F(SoldierPool, ARequestPlacesAFreeSoldierAtThePositionAndSwitchesItOn) {
  StartBattle();
  engine::SceneObject& soldier = PlayerPool().SpawnSoldier({1.5f, 2.0f, -3.0f});
  EXPECT_TRUE(soldier.ActiveInScene());
  // The search begins at the front of the list, so the first request on a fresh pool gets the
  // first soldier built.
  EXPECT_EQ(&soldier, PlayerPool().objectPool.front().Get());
  EXPECT_FLOAT_EQ(soldier.Position().x, 1.5f);
  EXPECT_FLOAT_EQ(soldier.Position().y, 2.0f);
  EXPECT_FLOAT_EQ(soldier.Position().z, -3.0f);
}

TEST_F(SoldierPool, TheTwentyFirstRequestOnAFullPoolAddsOneSoldierThatStays) {
  StartBattle();
  // The default battle builds 20 soldiers a side, so the last of these 21 requests finds none
  // free.
  const std::vector<engine::SceneObject*> placed = SpawnPlayers(21);
  ASSERT_EQ(PlayerPool().objectPool.size(), 21u);
  EXPECT_EQ(PlayerPool().objectPool.back().Get(), placed.back());
  EXPECT_EQ(placed.back()->Parent(), &PlayerPool().Owner());
  EXPECT_EQ(Live(PlayerPool()).size(), 21u);

  // The newest soldier dies first and the oldest second, but the oldest is handed out first. Both
  // requests are met from the 21, so the added soldier is an ordinary member of the pool.
  PlayerOf(*placed.back()).Die();
  PlayerOf(*placed.front()).Die();
  EXPECT_EQ(&PlayerPool().SpawnSoldier({}), placed.front());
  EXPECT_EQ(&PlayerPool().SpawnSoldier({}), placed.back());
  EXPECT_EQ(PlayerPool().objectPool.size(), 21u);
}

// The search runs from the oldest soldier, whatever order the soldiers died in.
TEST_F(SoldierPool, FreedSoldiersAreReusedInCreationOrder) {
  StartBattle();
  // All 20 are taken, so the two that die next are the only free ones and placed[i] is the soldier
  // in slot i.
  const std::vector<engine::SceneObject*> placed = SpawnEnemies(20);
  EnemyOf(*placed[6]).Die(1);
  EnemyOf(*placed[2]).Die(1);

  EXPECT_EQ(&EnemyPool().SpawnSoldier({}), placed[2]);
  EXPECT_EQ(&EnemyPool().SpawnSoldier({}), placed[6]);
  EXPECT_EQ(EnemyPool().objectPool.size(), 20u);
  // Both freed soldiers are in use again, so this request has to grow the pool to 21, with the new
  // soldier at the end.
  engine::SceneObject& grown = EnemyPool().SpawnSoldier({});
  EXPECT_EQ(EnemyPool().objectPool.size(), 21u);
  EXPECT_EQ(&grown, EnemyPool().objectPool.back().Get());
}

// Free means not active in the scene, however a soldier came to be so: switched off by other
// code, left behind by a destroyed neighbour, or under a pool object that is itself off.
TEST_F(SoldierPool, FreeSoldiersAreFoundHoweverTheyWereSwitchedOff) {
  StartBattle();
  const std::vector<engine::SceneObject*> placed = SpawnPlayers(4);
  // Switched off directly, without Die. Slots 4 to 19 are free as well, but slot 2 comes before
  // them.
  placed[2]->SetActive(false);
  EXPECT_EQ(&PlayerPool().SpawnSoldier({}), placed[2]);

  // Switching the soldier off first makes slot 0 look like the first free one, so only the fact
  // that it was destroyed can keep it from being chosen.
  placed[0]->SetActive(false);
  engine::Destroy(*placed[0]);
  Tick();
  // Slots 1 to 3 are live and the destroyed soldier's slot stays in the list, so the next free
  // soldier is still at index 4.
  EXPECT_EQ(&PlayerPool().SpawnSoldier({}), PlayerPool().objectPool[4].Get())
      << "a destroyed soldier is never handed out";

  // The soldiers under the pool object remain switched on themselves but are no longer active in
  // the scene. Slot 0 is destroyed, which makes placed[1] the first free one.
  PlayerPool().Owner().SetActive(false);
  EXPECT_EQ(&PlayerPool().SpawnSoldier({}), placed[1]) << "the pool is off: every soldier is free";
}

TEST_F(SoldierPool, ClearKillsOnlyTheLiveSoldiersAndEachEnemyPaysOneCoin) {
  StartBattle();
  const std::vector<engine::SceneObject*> placed = SpawnEnemies(5);
  EnemyOf(*placed[1]).Die(1);
  // The enemy killed above has already paid, so only the growth from here on belongs to Clear:
  // four live enemies, four coins.
  const int paidBefore = Battle().Money();

  EnemyPool().Clear();

  EXPECT_EQ(Battle().Money(), paidBefore + 4);
  EXPECT_TRUE(Live(EnemyPool()).empty());
  // One effect from the earlier death plus four from Clear. Killing the 16 free soldiers too would
  // show more.
  EXPECT_EQ(Showing(EnemyEffects()).size(), 5u) << "one effect per death, none for free ones";
  EXPECT_EQ(EnemyPool().objectPool.size(), 20u);
}

TEST_F(SoldierPool, ClearKillsPlayerSoldiersWithTheirEffect) {
  StartBattle();
  const std::vector<engine::SceneObject*> placed = SpawnPlayers(3);
  PlayerPool().Clear();
  EXPECT_TRUE(Live(PlayerPool()).empty());
  EXPECT_EQ(Showing(PlayerEffects()).size(), 3u);
  EXPECT_TRUE(Showing(EnemyEffects()).empty());
  for (engine::SceneObject* soldier : placed) EXPECT_FALSE(PlayerOf(*soldier).isClonable);
  // The death of a player soldier pays nothing, in contrast to that of an enemy.
  EXPECT_EQ(Battle().Money(), 0);
}

struct BossCase {
  int cap;
  // Empty means that no level is stored at all, which is not the same as a stored 0.
  std::optional<int> level;
  bool isFinal;
  int life;
};

std::string BossName(const testing::TestParamInfo<BossCase>& info) {
  const BossCase& boss = info.param;
  return std::string(boss.isFinal ? "Final" : "HalfWay") + "Cap" + std::to_string(boss.cap) +
         (boss.level ? "Level" + std::to_string(*boss.level) : "NoLevel");
}

class BossLife : public SoldierPool, public testing::WithParamInterface<BossCase> {};

// A half-way boss has half the cap, rounded down: 10 gives 5, 7 gives 3 and 1 gives 0. The final
// boss rows fit cap - 1 + level / 10 in whole numbers: cap 10 at level 25 gives 9 + 2 = 11, and
// cap 7 at level 40 gives 6 + 4 = 10.
TEST_P(BossLife, FollowsTheCapAndTheStoredLevel) {
  const BossCase& boss = GetParam();
  StartBattle(boss.cap);
  // Stored after the battle has started but before the boss is made, so the level has to be read
  // at the moment of the spawn.
  if (boss.level) Game().Prefs().SetInt("Levels", *boss.level);

  engine::SceneObject& made = EnemyPool().SpawnBoss(boss.isFinal, boss.isFinal ? 2.0f : 1.5f);

  EXPECT_EQ(EnemyOf(made).life, boss.life);
  // Stops the test here if there is no label, because the next line dereferences it.
  ASSERT_TRUE(EnemyOf(made).txt);
  EXPECT_EQ(EnemyOf(made).txt->text, std::to_string(boss.life));
}

// The final boss reads the stored level with a default of 0.
INSTANTIATE_TEST_SUITE_P(Bosses, BossLife,
                         testing::Values(BossCase{10, 3, false, 5}, BossCase{7, 3, false, 3},
                                         BossCase{1, 3, false, 0}, BossCase{10, 5, true, 9},
                                         BossCase{10, 10, true, 10}, BossCase{10, 25, true, 11},
                                         BossCase{10, std::nullopt, true, 9},
                                         BossCase{7, 40, true, 10}),
                         BossName);

TEST_F(SoldierPool, ABossIsAScaledTaggedCloneAtThePoolsPlaceOutsideThePool) {
  StartBattle();
  for (const float size : {1.5f, 2.0f}) {
    // Comparing floats with == is exact here, since `size` is one of the two literals, unchanged.
    engine::SceneObject& boss = EnemyPool().SpawnBoss(size == 2.0f, size);

    EXPECT_EQ(boss.tag, "EnemyCharaBoss") << "the template is tagged " << EnemyTemplate().tag;
    EXPECT_EQ(boss.localScale, glm::vec3(size));
    // Without a parent the boss does not follow the pool object, so switching the pool off leaves
    // it active.
    EXPECT_EQ(boss.Parent(), nullptr);
    EXPECT_TRUE(boss.ActiveInScene());
    EXPECT_EQ(boss.Position(), kEnemyPoolPlace);
    EXPECT_TRUE(EnemyOf(boss).splash->ActiveSelf());
    for (const auto& soldier : EnemyPool().objectPool) ASSERT_NE(soldier.Get(), &boss);

    // The life label is a clone of the label template under the boss.
    engine::SceneObject* label = boss.Child(boss.ChildCount() - 1);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->Child(0), nullptr);
    // The label component sits on the first child of the cloned template, not on its root. Looking
    // it up under this boss shows that txt points to its own clone and not to the template or the
    // other boss's label.
    EXPECT_EQ(EnemyOf(boss).txt.Get(), label->Child(0)->GetComponent<engine::WorldTextLabel>());
  }
  // Two bosses later the pool still has its 20 soldiers, all of them free: a boss neither uses up
  // a slot nor adds one.
  EXPECT_EQ(EnemyPool().objectPool.size(), 20u);
  EXPECT_TRUE(Live(EnemyPool()).empty());
}

}  // namespace
}  // namespace battle_test
