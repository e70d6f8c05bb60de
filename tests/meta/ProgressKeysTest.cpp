// The one declaration of every progress key: what a missing or unreadable value plays as, the
// bounds a damaged file is held to, and the names that progress files already hold.
#include "meta/ProgressKeys.h"

#include "support/GameFixture.h"
#include "support/LogCapture.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>

namespace {

class ProgressKeys : public GameFixture {
 protected:
  // Opens the game on a file holding `number` under every number key and `text` under every
  // text key.
  void StoreEveryKeyAs(const nlohmann::json& number, const nlohmann::json& text) {
    nlohmann::json file = nlohmann::json::object();
    for (const progress::NumberKey& key : progress::AllNumberKeys()) file[key.name] = number;
    for (const progress::TextKey& key : progress::AllTextKeys()) file[key.name] = text;
    std::ofstream(dataDir_ / engine::kPreferenceFileName) << file.dump();
    StoredProgress();
  }
};

TEST_F(ProgressKeys, EachKeyHasOneNameAndAFallbackWithinItsBounds) {
  std::set<std::string> names;
  for (const progress::NumberKey& key : progress::AllNumberKeys()) {
    EXPECT_TRUE(names.insert(key.name).second) << key.name;
    EXPECT_LE(key.min, key.fallback) << key.name;
    EXPECT_LE(key.fallback, key.max) << key.name;
    EXPECT_EQ(progress::NumberKeyNamed(key.name), &key) << key.name;
  }
  for (const progress::TextKey& key : progress::AllTextKeys()) {
    EXPECT_TRUE(names.insert(key.name).second) << key.name;
    EXPECT_EQ(progress::TextKeyNamed(key.name), &key) << key.name;
  }
  EXPECT_EQ(progress::NumberKeyNamed("HeadUnlocked"), nullptr) << "a text is no number";
  EXPECT_EQ(progress::TextKeyNamed("Nowhere"), nullptr);
}

// A key the bounds forgot would read an absurd value unbounded and a wrong kind without a word.
TEST_F(ProgressKeys, EveryKeyIsBoundedAndSaysAValueOfTheWrongKind) {
  StoreEveryKeyAs(true, 5);
  LogCapture log;
  progress::BoundAll(Game().Prefs());
  for (const progress::NumberKey& key : progress::AllNumberKeys()) {
    EXPECT_EQ(key.Read(), key.fallback) << key.name;
    EXPECT_NE(log.Text().find("\"" + std::string(key.name) + "\" is a boolean"), std::string::npos)
        << key.name << "\n"
        << log.Text();
  }
  for (const progress::TextKey& key : progress::AllTextKeys()) {
    EXPECT_EQ(key.Read(), key.fallback) << key.name;
    EXPECT_NE(log.Text().find("\"" + std::string(key.name) + "\" is the number 5, not a text"),
              std::string::npos)
        << key.name << "\n"
        << log.Text();
  }
  StartOver();
  StoreEveryKeyAs(std::int64_t{1} << 40, "");
  for (const progress::NumberKey& key : progress::AllNumberKeys()) {
    EXPECT_EQ(key.Read(), key.max) << key.name << ", before any scene has set the bounds";
    key.Add(key.max);
    EXPECT_EQ(key.Read(), key.max) << key.name << " saturates";
  }
}

// The names are those of the files players already have: such a file reads as it always did.
TEST_F(ProgressKeys, AProgressFileOfEarlierGamesReadsAsBefore) {
  std::ofstream(dataDir_ / engine::kPreferenceFileName) << R"({
      "Body": 1, "BodyUnlocked": "1", "Coins": 57, "Gems": 8, "Gold": 300, "Head": 2,
      "HeadUnlocked": "0,2", "Levels": 14, "Music": 0, "NbMaxSoldiers": 13, "ShowFps": 1,
      "Sound": 1, "TaughtWall": 1, "Vibration": 0, "Weapon": -1, "WeaponUnlocked": ""})";
  StoredProgress();
  const std::pair<const progress::NumberKey&, int> numbers[] = {
      {progress::kWornBody, 1},       {progress::kCoins, 57},      {progress::kGems, 8},
      {progress::kUpgradePrice, 300}, {progress::kWornHead, 2},    {progress::kLevel, 14},
      {progress::kSoldierCap, 13},    {progress::kWornWeapon, -1},
  };
  for (const auto& [key, value] : numbers) EXPECT_EQ(key.Read(), value) << key.name;
  EXPECT_EQ(progress::kHeadsBought.Read(), "0,2");
  EXPECT_EQ(progress::kBodiesBought.Read(), "1");
  EXPECT_FALSE(progress::kMusic.On());
  EXPECT_TRUE(progress::kSound.On());
  EXPECT_FALSE(progress::kVibration.On());
  EXPECT_TRUE(progress::kShowFps.On());
  EXPECT_TRUE(progress::kTaughtWall.On());
  EXPECT_FALSE(progress::kTaughtBoss.On()) << "not stored: not yet taught";
}

}  // namespace
