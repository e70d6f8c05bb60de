/*
 * Checks how lists of unlocked items, kept as comma-separated text in the preference store, are
 * parsed, extended and flushed, and how the single SkinManager comes into being and survives scene
 * loads. Tests reach the manager through SkinManager::Instance(), which creates it if no scene has
 * placed one. Scenes are described by buildFirst and buildSecond, which must be set before
 * Start().
 */
#include "meta/SkinManager.h"

#include "engine/EngineFixture.h"
#include "engine/SceneLoading.h"

#include <string>
#include <vector>

namespace {

class SkinManagerTest : public engine_test::EngineFixture {
 protected:
  // Opens the file anew, so it shows only flushed values, not what the running game holds in
  // memory.
  engine::PreferenceStore Reread() {
    return engine::PreferenceStore(DataDir() / engine::kPreferenceFileName);
  }
  int ObjectsNamed(const std::string& name) {
    int count = 0;
    TheWorld().ForEachObject([&](engine::SceneObject& object) {
      if (object.name == name) ++count;
    });
    return count;
  }
};

TEST_F(SkinManagerTest, StoredListsAreReadLenientlyAndNeverFail) {
  struct Case {
    const char* text;
    std::vector<int> items;
  };
  // An entry counts only if, once trimmed, all of it is a decimal integer with at most one sign
  // that fits an int. Anything else is dropped rather than clamped, so 2147483648 vanishes while
  // 2147483647 stays. Order and duplicates are kept. The minimum is written as -2147483647 - 1
  // because the literal 2147483648 does not fit an int before it is negated.
  const Case cases[] = {
      {"", {}},
      {"2,0,5", {2, 0, 5}},
      {"3,1,3", {3, 1, 3}},
      {"1,,2", {1, 2}},
      {" 4 ,x,5", {4, 5}},
      {"+7,-2", {7, -2}},
      {",,,", {}},
      {"abc", {}},
      {"1a,2,0x3,4.0", {2}},
      {"- 1,+-2,++3,--4", {}},
      {"2147483647,2147483648,-2147483648,-2147483649", {2147483647, -2147483647 - 1}},
      {"\t6\n", {6}},
  };
  Start();
  SkinManager& skins = SkinManager::Instance();
  for (const Case& c : cases) {
    Game().Prefs().SetString("HeadUnlocked", c.text);
    EXPECT_EQ(skins.LoadItems("HeadUnlocked"), c.items) << '"' << c.text << '"';
  }
  Game().Prefs().DeleteKey("BodyUnlocked");
  EXPECT_TRUE(skins.LoadItems("BodyUnlocked").empty());
}

TEST_F(SkinManagerTest, AddingAppendsOnceFlushesAndCleansADamagedList) {
  struct Case {
    const char* before;
    int added;
    const char* after;
  };
  const Case cases[] = {
      {"", 7, "7"},           {"3,1,3", 3, "3,1,3"},   {"3,1,3", 2, "3,1,3,2"},
      {"x,4,,5", 6, "4,5,6"}, {"x,4,,5", 4, "x,4,,5"},  // nothing to add, so nothing is written
  };
  Start();
  SkinManager& skins = SkinManager::Instance();
  for (const Case& c : cases) {
    Game().Prefs().SetString("WeaponUnlocked", c.before);
    skins.AddItem(c.added, "WeaponUnlocked");
    EXPECT_EQ(Game().Prefs().GetString("WeaponUnlocked", "?"), c.after) << c.before;
    EXPECT_EQ(skins.HasItem(c.added, "WeaponUnlocked"), true);
  }
  // The last case put "x,4,,5" in memory only, and its AddItem wrote nothing, so the file still
  // holds what the case before it flushed.
  EXPECT_EQ(Reread().GetString("WeaponUnlocked", "?"), "4,5,6");
  EXPECT_FALSE(skins.HasItem(9, "WeaponUnlocked"));
}

TEST_F(SkinManagerTest, TheInstanceIsMadeOnFirstUseAndOutlivesSceneLoads) {
  buildSecond = [](engine::Scene& scene) {
    scene.CreateObject("PlacedSkins").AddComponent<SkinManager>();
  };
  Start();
  // Starting the game creates no list keys; the first Instance() call below does.
  EXPECT_FALSE(Reread().HasKey("HeadUnlocked"));
  SkinManager& skins = SkinManager::Instance();
  EXPECT_EQ(skins.Owner().name, "SkinManager");
  EXPECT_EQ(&SkinManager::Instance(), &skins);
  for (const char* key : {"HeadUnlocked", "BodyUnlocked", "WeaponUnlocked"}) {
    EXPECT_EQ(Reread().GetString(key, "?"), "") << key << " is written and flushed";
  }

  engine::Scenes::Load(kSecondScene);
  Step(2);
  EXPECT_EQ(LoadedScene().Name(), "Second");
  EXPECT_EQ(&SkinManager::Instance(), &skins);
  EXPECT_EQ(ObjectsNamed("SkinManager"), 1);
  EXPECT_EQ(ObjectsNamed("PlacedSkins"), 0) << "a second manager removes its own object";
}

TEST_F(SkinManagerTest, AManagerPlacedInTheFirstSceneBecomesTheInstanceAndKeepsStoredLists) {
  {
    // Flushed and closed within its own scope, before Start() lets the game work on the same file.
    engine::PreferenceStore before(DataDir() / engine::kPreferenceFileName);
    before.SetString("BodyUnlocked", "1");
    before.Flush();
  }
  buildFirst = [](engine::Scene& scene) {
    scene.CreateObject("PlacedSkins").AddComponent<SkinManager>();
  };
  Start();
  EXPECT_EQ(SkinManager::Instance().Owner().name, "PlacedSkins");
  EXPECT_EQ(Game().Prefs().GetString("BodyUnlocked", "?"), "1");
  // A list without a key is created empty, while the stored body list is left alone.
  EXPECT_EQ(Game().Prefs().GetString("HeadUnlocked", "?"), "");
  engine::Scenes::Load(kSecondScene);
  Step(2);
  EXPECT_EQ(ObjectsNamed("PlacedSkins"), 1) << "the first one stays, the second one goes";
  EXPECT_EQ(SkinManager::Instance().Owner().name, "PlacedSkins");
}

}  // namespace
