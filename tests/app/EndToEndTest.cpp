// A new player's first two battles, played from the first launch by the bot, headless: the
// tutorial battle to its win, then the full battle of level 2 to its end, with the progress store
// holding what each battle earned.
#include "app/AutoplayFixture.h"
#include "battle/SoldierTags.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "hud/RefreshCount.h"
#include "meta/ProgressKeys.h"
#include "meta/SkinManager.h"
#include "meta/buttonSkin.h"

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

  // A tap on the button of that name, on screen now; the frame it is handled in is run.
  void Tap(const char* name) {
    engine::SceneObject* object = Game().GetWorld().Find(name);
    ASSERT_NE(object, nullptr) << name << " is not on screen";
    engine::Button* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->interactable) << name;
    button->Click();
    Step();
  }

  // The shop's pay button for the first head.
  engine::SceneObject* FirstHeadsPayButton() {
    engine::SceneObject* found = nullptr;
    Game().GetWorld().ForEachObject([&found](engine::SceneObject& object) {
      const auto* item = object.GetComponent<buttonSkin>();
      if (object.ActiveInScene() && item && item->isPayButton && item->index == 0 &&
          item->key == "HeadUnlocked") {
        found = &object;
      }
    });
    return found;
  }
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
  EXPECT_EQ(Stored(progress::kLevel.name), 2);
  EXPECT_EQ(Stored(progress::kCoins.name), Battle().Money());
  EXPECT_EQ(Stored(progress::kGems.name), Battle().Gem());
  EXPECT_GE(Battle().Gem(), 1);
  EXPECT_LE(Battle().Gem(), 5);
  const int coinsBefore = Stored(progress::kCoins.name);
  const int gemsBefore = Stored(progress::kGems.name);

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
    EXPECT_EQ(Stored(progress::kLevel.name), 3);
    EXPECT_EQ(Stored(progress::kCoins.name), coinsBefore + Battle().Money());
    EXPECT_EQ(Stored(progress::kGems.name), gemsBefore + Battle().Gem());
  } else {
    EXPECT_EQ(Stored(progress::kLevel.name), 2) << "a loss keeps the level";
    const int credited = Stored(progress::kCoins.name) - coinsBefore;
    EXPECT_GE(credited, Battle().Money()) << "the coins earned are kept";
    EXPECT_EQ(Stored(progress::kGems.name), gemsBefore);
  }
}

// After the first win the player goes back to the menu, buys a head, raises the soldier cap and
// starts the next battle from the play button; the store keeps each step.
TEST_F(EndToEnd, AfterTheTutorialThePlayerShopsUpgradesAndPlaysOn) {
  StartWithBot(1, "Menu");
  Step();  // the first launch goes on to the first battle
  PlayToTheEnd(200.0);
  ASSERT_TRUE(Shown("WinScreen")) << "the bot lost the tutorial at wave " << Director().wave;
  Game().SetInputSource(nullptr);  // the player takes over from the bot
  const int coins = Stored(progress::kCoins.name);
  ASSERT_GE(coins, 10) << "the tutorial pays for the first upgrade";

  Tap("MenuButton");
  Step();
  ASSERT_EQ(SceneName(), "Menu");
  EXPECT_EQ(Stored(progress::kLevel.name), 2) << "the menu keeps a won first level";

  // The head costs 40 gems: the player has saved them up since.
  Game().Prefs().SetInt(progress::kGems.name, 40);
  Tap("ShopButton");
  engine::SceneObject* pay = FirstHeadsPayButton();
  ASSERT_NE(pay, nullptr);
  pay->GetComponent<engine::Button>()->Click();
  Step();
  EXPECT_EQ(Stored(progress::kGems.name), 0);
  EXPECT_EQ(Game().Prefs().GetString("HeadUnlocked", ""), "0");
  EXPECT_EQ(Stored("Head"), 0);
  Tap("BackButton");

  Tap("UpgradeButton");
  Tap("BuyButton");
  EXPECT_EQ(Stored(progress::kCoins.name), coins - 10);
  EXPECT_EQ(Stored("Gold"), 100);
  EXPECT_EQ(Stored(progress::kSoldierCap.name), 11);
  Tap("BackButton");

  Tap("PlayButton");
  Step();
  ASSERT_EQ(SceneName(), "Battle");
  // The drawing controls are behind the opening cards, so the cap label is found by walking.
  std::string cap;
  Game().GetWorld().ForEachObject([&cap](engine::SceneObject& object) {
    if (object.GetComponent<RefreshCount>()) cap = object.GetComponent<engine::TextLabel>()->text;
  });
  EXPECT_EQ(cap, "/11");
  EXPECT_EQ(Stored(progress::kLevel.name), 2);
  EXPECT_EQ(Stored("Head"), 0);
}

}  // namespace
