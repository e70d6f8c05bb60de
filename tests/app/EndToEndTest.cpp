// A new player's first two battles, played from the first launch by the bot, headless: the
// tutorial battle to its win, then the full battle of level 2 to its end, with the progress store
// holding what each battle earned.
#include "app/AutoplayFixture.h"
#include "battle/SoldierTags.h"

#include <string>
#include <vector>

namespace {

using app_test::AutoplayTest;

// What a battle went through, written down as it happens.
struct BattleLog {
  int cardPauses = 0;
  std::vector<int> lineWaves;
  std::vector<int> bossWaves;
};

class EndToEnd : public AutoplayTest {
 protected:
  bool BossOnTheTrack() {
    bool found = false;
    Game().GetWorld().ForEachObject([&found](engine::SceneObject& object) {
      found = found || (object.tag == tags::kBoss && object.ActiveInScene());
    });
    return found;
  }

  // Runs the battle that is loaded until one of its end screens shows.
  BattleLog PlayToTheEnd(double seconds) {
    BattleLog log;
    bool paused = false;
    int wave = 0;
    RunUntil(
        [&] {
          if (Director().haveToWait && !paused) ++log.cardPauses;
          paused = Director().haveToWait;
          if (Director().wave != wave) {
            wave = Director().wave;
            (BossOnTheTrack() ? log.bossWaves : log.lineWaves).push_back(wave);
          }
          return Shown("WinScreen") || Shown("LoseScreen");
        },
        seconds);
    return log;
  }

  int Stored(const char* key) { return Game().Prefs().GetInt(key, 0); }
};

TEST_F(EndToEnd, ANewPlayerWinsTheTutorialThenPlaysTheFullSecondBattle) {
  StartWithBot(1, "Menu");
  Step();
  ASSERT_EQ(SceneName(), "Battle") << "the first launch goes straight to the first battle";

  const BattleLog tutorial = PlayToTheEnd(200.0);
  ASSERT_TRUE(Shown("WinScreen")) << "the bot lost the tutorial at wave " << Director().wave;
  EXPECT_EQ(tutorial.cardPauses, 1);
  EXPECT_EQ(tutorial.lineWaves, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(tutorial.bossWaves, std::vector<int>{5});
  EXPECT_EQ(Stored(GameManager::LevelsKey), 2);
  EXPECT_EQ(Stored(GameManager::CoinsKey), Battle().Money());
  EXPECT_EQ(Stored(GameManager::GemsKey), Battle().Gem());
  EXPECT_GE(Battle().Gem(), 1);
  EXPECT_LE(Battle().Gem(), 5);
  const int coinsBefore = Stored(GameManager::CoinsKey);
  const int gemsBefore = Stored(GameManager::GemsKey);

  // The bot goes on from the win screen into level 2.
  const engine::Handle tutorialBattle = GameManager::instance.GetHandle();
  ASSERT_TRUE(RunUntil(
      [&] { return GameManager::instance && GameManager::instance.GetHandle() != tutorialBattle; },
      5.0));
  const BattleLog second = PlayToTheEnd(400.0);
  ASSERT_TRUE(Shown("WinScreen") || Shown("LoseScreen")) << "the battle never ended";
  if (Shown("WinScreen")) {
    EXPECT_EQ(second.cardPauses, 3);
    EXPECT_EQ(second.lineWaves, (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9}));
    EXPECT_EQ(second.bossWaves, (std::vector<int>{5, 10}));
    EXPECT_EQ(Stored(GameManager::LevelsKey), 3);
    EXPECT_EQ(Stored(GameManager::CoinsKey), coinsBefore + Battle().Money());
    EXPECT_EQ(Stored(GameManager::GemsKey), gemsBefore + Battle().Gem());
  } else {
    EXPECT_EQ(Stored(GameManager::LevelsKey), 2) << "a loss keeps the level";
    const int credited = Stored(GameManager::CoinsKey) - coinsBefore;
    EXPECT_GE(credited, Battle().Money()) << "the coins earned are kept";
    EXPECT_EQ(Stored(GameManager::GemsKey), gemsBefore);
  }
}

}  // namespace
