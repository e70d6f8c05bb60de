// The end-of-batch life and arrow bonuses, the coin and gem labels, and the reward that moves the
// battle's coins and gems into the stored totals.
#include "BattleFixture.h"

#include "engine/ListExtensions.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace battle_test {
namespace {

// Checks how bonuses spread over a placed batch, what a kill pays and what a battle adds to the
// preference store. The tests start a battle, set bonus fields, counters or stored keys, and only
// then trigger the batch, the kill or the reward that reads them. Batch tests go through
// PlaceBatch and look at the soldiers left active in the player pool. The tables keep inputs next
// to expected results, so a changed rule means new numbers there.
class BattleBonus : public BattleFixture {
 protected:
  // Runs a whole player batch of `size` soldiers and returns them. The positions of the last
  // line are dropped first, as a new press does.
  std::vector<engine::SceneObject*> PlaceBatch(int size) {
    Battle().PlayerPositions.clear();
    for (int i = 0; i < size; ++i) Battle().SetPlayerPos({static_cast<float>(i), 0.0f, -2.0f});
    Battle().SetPlayer();
    // The frames grow with the batch, four per soldier and one more, so a batch of 7 gets 29. Too
    // few would return a half-placed batch.
    Tick(4 * size + 1);
    return Live(PlayerPool());
  }
};

struct ShareCase {
  int cap;
  float share;
  int batch;
  long granted;
};

std::string ShareName(const testing::TestParamInfo<ShareCase>& info) {
  // Test names may hold only letters, digits and underscores, so the sign becomes a word: a cap of
  // 10, a share of -0.5 and a batch of 7 give Cap10ShareMinus50Batch7.
  const int percent = static_cast<int>(info.param.share * 100);
  return "Cap" + std::to_string(info.param.cap) + "Share" + (percent < 0 ? "Minus" : "") +
         std::to_string(percent < 0 ? -percent : percent) + "Batch" +
         std::to_string(info.param.batch);
}

class BonusShare : public BattleBonus, public testing::WithParamInterface<ShareCase> {
 protected:
  static long Count(const std::vector<engine::SceneObject*>& batch, bool (*has)(const Player&)) {
    return std::count_if(batch.begin(), batch.end(),
                         [has](engine::SceneObject* soldier) { return has(PlayerOf(*soldier)); });
  }
};

// The share is of the cap, not of the batch, rounded up and at least one soldier.
TEST_P(BonusShare, ExtraLivesGoToTheShareOfTheCap) {
  const ShareCase& share = GetParam();
  StartBattle(share.cap);
  Battle().bonus.NbWithonelifemore = share.share;
  const auto batch = PlaceBatch(share.batch);
  // Every position must have become a soldier before counting. The row with a cap of 4 and a batch
  // of 9 relies on directly set positions not being cut at the cap.
  ASSERT_EQ(batch.size(), static_cast<std::size_t>(share.batch));
  EXPECT_EQ(Count(batch, [](const Player& p) { return p.life == 2; }), share.granted);
  // Together with the line above this accounts for the whole batch, so no soldier can receive the
  // extra life twice.
  EXPECT_EQ(Count(batch, [](const Player& p) { return p.life == 1; }), share.batch - share.granted);
  EXPECT_EQ(Count(batch, [](const Player& p) { return p.ThrowWeapon; }), 0);
}

TEST_P(BonusShare, WeaponsGoToTheShareOfTheCap) {
  const ShareCase& share = GetParam();
  StartBattle(share.cap);
  Battle().bonus.NbWithoneArrowmore = share.share;
  const auto batch = PlaceBatch(share.batch);
  ASSERT_EQ(batch.size(), static_cast<std::size_t>(share.batch));
  EXPECT_EQ(Count(batch, [](const Player& p) { return p.ThrowWeapon; }), share.granted);
  EXPECT_EQ(Count(batch, [](const Player& p) { return p.life == 2; }), 0);
}

// With a cap of 10, a share of 0.25 is 2.5 and grants 3, while 0.05 is 0.5 and grants 1. A share
// of 0.4 asks for 4, but a batch of 2 limits it to 2. Zero and negative shares grant none.
INSTANTIATE_TEST_SUITE_P(Shares, BonusShare,
                         testing::Values(ShareCase{10, 0.25f, 7, 3}, ShareCase{10, 0.05f, 7, 1},
                                         ShareCase{10, 0.0f, 7, 0}, ShareCase{10, -0.5f, 7, 0},
                                         ShareCase{10, 0.4f, 2, 2}, ShareCase{10, 0.35f, 9, 4},
                                         ShareCase{20, 0.25f, 9, 5}, ShareCase{4, 1.0f, 9, 4}),
                         ShareName);

// A bonus that is not positive does not touch the shared shuffle generator.
TEST_F(BattleBonus, NoBonusDrawsNoShuffle) {
  StartBattle();
  // A copy, not a reference: comparing it later with the generator shows whether any number was
  // drawn in between.
  const std::mt19937 before = engine::ListExtensions::rng();
  PlaceBatch(5);
  EXPECT_TRUE(engine::ListExtensions::rng() == before);

  // The counterpart with a positive share proves that the comparison does notice a shuffle.
  Battle().bonus.NbWithonelifemore = 0.1f;
  PlaceBatch(5);
  EXPECT_FALSE(engine::ListExtensions::rng() == before);
}

TEST_F(BattleBonus, CoinsAndGemsAreShownOnEveryLabel) {
  StartBattle();
  Battle().SetMoney(15);
  for (engine::TextLabel* label : MoneyLabels()) EXPECT_EQ(label->text, "15");
  EXPECT_EQ(Battle().Money(), 15);

  Battle().SetGem(4);
  EXPECT_EQ(GemLabel().text, "4");
  EXPECT_EQ(Battle().Gem(), 4);
  for (engine::TextLabel* label : MoneyLabels()) EXPECT_EQ(label->text, "15");
}

struct KillCase {
  int coinMultiplicator;
  bool boss;
  int coins;
};

class KillPays : public BattleBonus, public testing::WithParamInterface<KillCase> {};

TEST_P(KillPays, TheCoinsOfTheKillTimesTheMultiplierFromTwoOn) {
  const KillCase& kill = GetParam();
  StartBattle();
  // Starting from 5 shows that the kill adds to the money: a boss worth 10 with a multiplier of 3
  // ends at 35.
  Battle().SetMoney(5);
  Battle().bonus.coinMultiplicator = kill.coinMultiplicator;
  engine::SceneObject& enemy =
      kill.boss ? EnemyPool().SpawnBoss(false, 1.5f) : EnemyPool().SpawnSoldier({});
  EnemyOf(enemy).Die(kill.boss ? 10 : 1);
  EXPECT_EQ(Battle().Money(), 5 + kill.coins);
  for (engine::TextLabel* label : MoneyLabels())
    EXPECT_EQ(label->text, std::to_string(5 + kill.coins));
  // No frame runs after Die, so the enemy and its splash must be inactive as soon as the call
  // returns.
  EXPECT_FALSE(enemy.ActiveSelf());
  EXPECT_FALSE(EnemyOf(enemy).splash->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Multipliers, KillPays,
                         testing::Values(KillCase{0, false, 1}, KillCase{1, false, 1},
                                         KillCase{3, false, 3}, KillCase{-2, false, 1},
                                         KillCase{0, true, 10}, KillCase{3, true, 30}),
                         [](const testing::TestParamInfo<KillCase>& param) {
                           const int times = param.param.coinMultiplicator;
                           return std::string(param.param.boss ? "Boss" : "Enemy") + "Times" +
                                  (times < 0 ? "Minus" + std::to_string(-times)
                                             : std::to_string(times));
                         });

struct RewardCase {
  const char* name;
  bool lost;
  bool fromChangeScene;
  int gem;
  int coins;
  bool storedLevelKnown;
  int storedCoins, storedGems, storedLevel;
  int coinsAfter, gemsAfter, levelAfter;
};

class Reward : public BattleBonus, public testing::WithParamInterface<RewardCase> {};

TEST_P(Reward, AddsTheBattlesCoinsAndGemsAndRaisesTheLevelOnlyAfterAWin) {
  const RewardCase& reward = GetParam();
  StartBattle();
  engine::PreferenceStore& store = Game().Prefs();
  store.SetInt("Coins", reward.storedCoins);
  store.SetInt("Gems", reward.storedGems);
  if (reward.storedLevelKnown) store.SetInt("Levels", reward.storedLevel);
  Battle().SetMoney(reward.coins);
  Battle().SetGem(reward.gem);
  Battle().isOver = reward.lost;

  Battle().Reward(reward.fromChangeScene);

  EXPECT_EQ(store.GetInt("Coins", -1), reward.coinsAfter);
  EXPECT_EQ(store.GetInt("Gems", -1), reward.gemsAfter);
  EXPECT_EQ(store.GetInt("Levels", -1), reward.levelAfter);
  // The reward leaves the battle's own counters as they were, which is why a second call credits
  // them again.
  EXPECT_EQ(Battle().Money(), reward.coins);
  EXPECT_EQ(Battle().Gem(), reward.gem);
}

// A missing level is read as 0, so a first win without one stores level 1; a missing key stays
// missing otherwise (read back as -1 here).
INSTANTIATE_TEST_SUITE_P(
    Outcomes, Reward,
    testing::Values(
        RewardCase{"Win", false, false, 4, 37, true, 100, 20, 6, 137, 24, 7},
        RewardCase{"Loss", true, false, 0, 12, true, 100, 20, 6, 112, 20, 6},
        RewardCase{"Again", false, true, 4, 37, true, 137, 24, 7, 174, 28, 7},
        RewardCase{"AgainAfterLoss", true, true, 0, 12, true, 0, 0, 3, 12, 0, 3},
        // A missing level plays as the first, so winning it leads to the second.
        RewardCase{"WinWithoutStoredLevel", false, false, 2, 0, false, 0, 0, 0, 0, 2, 2},
        RewardCase{"LossWithoutStoredLevel", true, false, 0, 3, false, 0, 0, 0, 3, 0, -1}),
    [](const testing::TestParamInfo<RewardCase>& param) { return std::string(param.param.name); });

// Only the first call, with false and no loss, raises the level from 2 to 3. The two calls with
// true add coins and gems alone, so 10 coins end as 30 and 1 gem as 3.
TEST_F(BattleBonus, EveryRewardCreditsTheSameBattleAgain) {
  StartBattle();
  Game().Prefs().SetInt("Levels", 2);
  Battle().SetMoney(10);
  Battle().SetGem(1);
  Battle().Reward(false);
  Battle().Reward(true);
  Battle().Reward(true);
  EXPECT_EQ(Game().Prefs().GetInt("Coins", 0), 30);
  EXPECT_EQ(Game().Prefs().GetInt("Gems", 0), 3);
  EXPECT_EQ(Game().Prefs().GetInt("Levels", 0), 3);
  // A phone may kill the game right after a battle: the reward is in the file already.
  const engine::PreferenceStore saved(Game().Prefs().File());
  // Read through a second store opened on the same file, so the values come from disk and not from
  // the running game's memory.
  EXPECT_EQ(saved.GetInt("Coins", 0), 30);
  EXPECT_EQ(saved.GetInt("Levels", 0), 3);
}

}  // namespace
}  // namespace battle_test
