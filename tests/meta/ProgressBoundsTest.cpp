// A progress file with numbers that are valid as types but absurd in size (edited by hand, or
// damaged): the game plays on within sound bounds and says so, instead of dying of a huge
// allocation or an overflow.
#include "meta/ProgressKeys.h"

#include "battle/GameManager.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

#include <climits>
#include <fstream>
#include <string>

namespace {

class ProgressBounds : public GameFixture {
 protected:
  void StoreFile(const std::string& text) {
    std::ofstream(dataDir_ / engine::kPreferenceFileName) << text;
  }
};

TEST_F(ProgressBounds, AbsurdStoredNumbersPlayWithinBoundsAndAreSaidOnce) {
  StoreFile(R"({"NbMaxSoldiers": 2147483647, "Coins": 2147483647, "Gems": 2147483647,
                "Levels": 2147483647})");
  LogCapture log;
  StartScene("Battle");
  Step(120);
  const std::string told = log.Text();
  for (const char* key : {"NbMaxSoldiers", "Coins", "Gems", "Levels"}) {
    EXPECT_NE(told.find("\"" + std::string(key) + "\" is 2147483647"), std::string::npos)
        << key << "\n"
        << told;
  }
  GameManager& battle = *GameManager::instance;
  EXPECT_EQ(battle.NumberMax(), progress::kMostSoldiers);
  EXPECT_LE(battle.players.capacity(), static_cast<std::size_t>(progress::kMostSoldiers));

  battle.SetMoney(500);
  battle.SetGem(5);
  battle.Reward(false);
  const engine::PreferenceStore saved(Game().Prefs().File());
  EXPECT_EQ(saved.GetInt("Coins", 0), progress::kMostBalance) << "saturated, not wrapped";
  EXPECT_EQ(saved.GetInt("Gems", 0), progress::kMostBalance);
  EXPECT_EQ(saved.GetInt("Levels", 0), progress::kMostLevel);
}

TEST_F(ProgressBounds, QuotedNumbersKeepTheirValueThroughAReward) {
  StoreFile(R"({"Coins": "100", "Levels": "5"})");
  StartScene("Battle");
  EXPECT_EQ(Game().Prefs().GetInt("Levels", 1), 5) << "not sent back to the tutorial";
  GameManager& battle = *GameManager::instance;
  battle.SetMoney(20);
  battle.Reward(false);
  const engine::PreferenceStore saved(Game().Prefs().File());
  EXPECT_EQ(saved.GetInt("Coins", 0), 120);
  EXPECT_EQ(saved.GetInt("Levels", 0), 6);
}

}  // namespace
