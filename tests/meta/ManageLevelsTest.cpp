#include "meta/ManageLevels.h"

#include "battle/GameManager.h"
#include "content/HomePage.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "meta/MenuFixture.h"
#include "meta/UpgradeSkills.h"

namespace {

class ManageLevelsTest : public MenuFixture {
 protected:
  // Looked up by name on each call and dereferenced unchecked, so it may be used only while a
  // scene with a "LevelsManager" object is loaded.
  ManageLevels& Progress() { return *engine::Find("LevelsManager")->GetComponent<ManageLevels>(); }
  const std::string& CoinsShown() { return Progress().coinsDisplays.at(0)->text; }
  const std::string& GemsShown() { return Progress().gemsDisplays.at(0)->text; }
  bool NotificationShown() { return Progress().notif->ActiveSelf(); }
};

TEST_F(ManageLevelsTest, AFreshPlayerGetsEveryInitialValueAndGoesStraightToTheFirstBattle) {
  StoredProgress();
  engine::Time::SetScale(0.0f);  // as a lost battle would leave it
  StartScene("Menu");
  engine::PreferenceStore reread(dataDir_ / engine::kPreferenceFileName);
  const std::pair<const char*, int> initial[] = {
      {"Coins", 0}, {"Gems", 0},    {"Levels", 1}, {"NbMaxSoldiers", 10},
      {"Head", -1}, {"Weapon", -1}, {"Body", -1}};
  for (auto [key, value] : initial) {
    // The fallback 12345 is none of the expected values, so a key missing from the file fails
    // instead of passing by its default.
    EXPECT_EQ(reread.GetInt(key, 12345), value) << key << " is flushed on creation";
  }
  EXPECT_EQ(SceneName(), "Menu") << "the jump waits for the end of the frame";

  Step();
  EXPECT_EQ(SceneName(), "Battle");
  EXPECT_EQ(Game().GetWorld().LoadedScene()->BuildIndex(), content::BattleBuildIndex);
  // Scale 0 was set before the menu started; left at 0, scaled time would stand still in the
  // battle.
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

TEST_F(ManageLevelsTest, StoredProgressIsKeptAndTheMenuStays) {
  StoredProgress().SetInt("Coins", 57);
  StoredProgress().SetInt("Levels", 4);
  StartScene("Menu");
  Step(2);
  EXPECT_EQ(SceneName(), "Menu");
  EXPECT_EQ(Game().Prefs().GetInt("Coins", 0), 57);
  EXPECT_EQ(Game().Prefs().GetInt("Levels", 0), 4);
  // The cap was not stored, so it alone is filled in with 10 while the two stored keys keep their
  // values.
  EXPECT_EQ(Game().Prefs().GetInt("NbMaxSoldiers", 0), 10);
  EXPECT_EQ(CoinsShown(), "57");
  EXPECT_EQ(GemsShown(), "0");
}

TEST_F(ManageLevelsTest, NotificationShowsWhileTheCoinsReachTheUpgradePrice) {
  struct Case {
    int coins;
    std::optional<int> price;
    bool shown;
  };
  // Without a stored price (the upgrade page never opened) the price is the first one, 10.
  const Case cases[] = {
      {9, std::nullopt, false}, {79, std::nullopt, true}, {215, std::nullopt, true},
      {10, 10, true},           {9, 10, false},           {-5, 10, false},
      {999, 1000, false},       {1000, 1000, true}};
  StoredProgress().SetInt("Levels", 2);
  StartScene("Menu");
  for (const Case& c : cases) {
    Game().Prefs().SetInt("Coins", c.coins);
    if (c.price) {
      Game().Prefs().SetInt("Gold", *c.price);
    } else {
      Game().Prefs().DeleteKey("Gold");
    }
    Step();
    EXPECT_EQ(NotificationShown(), c.shown) << c.coins << " coins";
    EXPECT_EQ(CoinsShown(), std::to_string(c.coins));
  }
}

// A player back from the first battles, who has never opened the upgrade page, is told of an
// upgrade exactly when that page, once opened, sells it.
TEST_F(ManageLevelsTest, BeforeTheUpgradePageIsOpenedTheNotificationAgreesWithIt) {
  for (const int coins : {9, 10, 79, 215}) {
    StartOver();
    StoredProgress().SetInt("Levels", 2);
    StoredProgress().SetInt("Coins", coins);
    StartScene("Menu");
    Step();
    const bool told = NotificationShown();

    Navigation().moveToMenuUI(content::UpgradePageIndex);
    Step();
    const UpgradeSkills& upgrade = *Named("UpgradePage")->GetComponent<UpgradeSkills>();
    EXPECT_EQ(upgrade.price->text, "10") << coins << " coins";
    EXPECT_EQ(told, upgrade.btn->GetComponent<engine::Button>()->interactable) << coins << " coins";
    EXPECT_EQ(told, coins >= 10) << coins << " coins";
  }
}

TEST_F(ManageLevelsTest, SavesAreFlushedAndShownAtOnce) {
  StoredProgress().SetInt("Levels", 3);
  StartScene("Menu");
  ManageLevels& progress = Progress();
  progress.SaveCoins(120);
  progress.SaveGems(7);
  progress.SaveHead(2);
  progress.SaveWeapon(1);
  progress.SaveBody(0);
  progress.SaveLevels(9);
  // No Step() comes between saving and these checks: the save itself must refresh the labels.
  EXPECT_EQ(CoinsShown(), "120");
  EXPECT_EQ(GemsShown(), "7");

  engine::PreferenceStore reread(dataDir_ / engine::kPreferenceFileName);
  EXPECT_EQ(reread.GetInt("Coins", 0), 120);
  EXPECT_EQ(reread.GetInt("Gems", 0), 7);
  EXPECT_EQ(reread.GetInt("Levels", 0), 9);
  EXPECT_EQ(reread.GetInt("Head", -1), 2);
  EXPECT_EQ(reread.GetInt("Weapon", -1), 1);
  EXPECT_EQ(reread.GetInt("Body", -1), 0);
  EXPECT_EQ(progress.LoadCoins(), 120);
  EXPECT_EQ(progress.LoadLevels(), 9);
  EXPECT_EQ(progress.LoadHead(), 2);
}

TEST_F(ManageLevelsTest, ResetForgetsProgressButKeepsBoughtSkinsAndThePrice) {
  StoredProgress().SetInt("Levels", 6);
  StoredProgress().SetInt("Gems", 30);
  StoredProgress().SetString("HeadUnlocked", "0,1,2");
  StoredProgress().SetInt("Gold", 210);
  StartScene("Menu");
  Step();
  EXPECT_EQ(GemsShown(), "30");

  Progress().ResetLedgers();
  EXPECT_EQ(GemsShown(), "0");
  engine::PreferenceStore reread(dataDir_ / engine::kPreferenceFileName);
  for (const char* key : {"Coins", "Gems", "Levels", "NbMaxSoldiers", "Head", "Weapon", "Body"}) {
    EXPECT_FALSE(reread.HasKey(key)) << key;
  }
  EXPECT_EQ(reread.GetString("HeadUnlocked", ""), "0,1,2");
  EXPECT_EQ(reread.GetInt("Gold", 0), 210);
  // Every reader of a deleted key plays it as the same value, the battle's as the menu's.
  EXPECT_EQ(Progress().LoadNbMaxSoldiers(), 10);
  EXPECT_EQ(Progress().LoadHead(), -1);
  EXPECT_EQ(Progress().LoadLevels(), 1);
}

}  // namespace
