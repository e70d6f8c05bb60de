/*
 * Checks what GameManager derives from the stored level when its scene starts: the active group
 * and variant, baseRef, the enemy template given to the pool, and the routes. The stored level is
 * written before the scene starts, because the set-up reads it then. Further tests cover the state
 * around it: the soldier cap from the store, the bonuses of a new battle and the shared instance
 * pointer. The last test builds its own small scene instead of using the fixture's.
 */
#include "battle/GameManager.h"

#include "battle/NinjaPoolManager.h"
#include "engine/SceneLoading.h"
#include "engine/World.h"
#include "support/GameFixture.h"
#include "support/SettingsFor.h"

#include <optional>

namespace {

// An empty storedLevel leaves the key out of the store; an empty variant means that no variant is
// active.
struct LevelCase {
  std::optional<int> storedLevel;
  int group;
  int baseRef;
  std::optional<int> variant;
};

class GameManagerSetUp : public GameFixture, public testing::WithParamInterface<LevelCase> {
 protected:
  GameManager& Battle() { return *GameManager::instance; }

  std::optional<int> ActiveVariant(int group) {
    // The variants sit under child 1 of the group's child 1; child 0 of the group holds the
    // routes.
    engine::SceneObject& variants = *Battle().levels[group]->Child(1)->Child(1);
    std::optional<int> active;
    for (std::size_t i = 0; i < variants.ChildCount(); ++i) {
      if (variants.Child(i)->ActiveSelf()) {
        EXPECT_FALSE(active) << "two variants active";
        active = static_cast<int>(i);
      }
    }
    return active;
  }
};

TEST_P(GameManagerSetUp, ChoosesGroupVariantEnemiesAndRoutesForTheStoredLevel) {
  const LevelCase& level = GetParam();
  if (level.storedLevel) StoredProgress().SetInt("Levels", *level.storedLevel);
  StartScene("Battle");

  GameManager& battle = Battle();
  EXPECT_EQ(battle.baseRef, level.baseRef);
  for (int group = 0; group < 3; ++group) {
    EXPECT_EQ(battle.levels[group]->ActiveSelf(), group == level.group) << "group " << group;
  }
  EXPECT_EQ(ActiveVariant(level.group), level.variant);

  auto* enemyPool = battle.NinjaEnemyPoolManager->GetComponent<NinjaPoolManager>();
  EXPECT_EQ(enemyPool->objectTemplate, battle.enemyTemplates[level.group]);

  engine::SceneObject& routes = *battle.levels[level.group]->Child(0);
  // Stops here on a size mismatch, since the loop indexes paths by route.
  ASSERT_EQ(battle.paths.size(), routes.ChildCount());
  for (std::size_t i = 0; i < routes.ChildCount(); ++i) {
    EXPECT_EQ(battle.paths[i], routes.Child(i)->GetComponent<engine::RoutePath>());
  }
}

// The authored enemy count of the battle scene answers for levels above 30.
constexpr int kAuthoredBaseRef = 10;

// Rows up to level 10 expect group 0 and baseRef 5, rows 11 and 20 group 1 and 10, rows 25 and 30
// group 2 and 15; above 30 it is group 0 again. The variant is the last digit minus one, so 25
// gives 4 and 40 gives 9, but levels of 1 or below activate none.
INSTANTIATE_TEST_SUITE_P(
    Levels, GameManagerSetUp,
    testing::Values(LevelCase{std::nullopt, 0, 5, std::nullopt}, LevelCase{1, 0, 5, std::nullopt},
                    LevelCase{0, 0, 5, std::nullopt}, LevelCase{-3, 0, 5, std::nullopt},
                    LevelCase{2, 0, 5, 1}, LevelCase{10, 0, 5, 9}, LevelCase{11, 1, 10, 0},
                    LevelCase{20, 1, 10, 9}, LevelCase{25, 2, 15, 4}, LevelCase{30, 2, 15, 9},
                    LevelCase{31, 0, kAuthoredBaseRef, 0}, LevelCase{40, 0, kAuthoredBaseRef, 9},
                    LevelCase{41, 0, kAuthoredBaseRef, 0}),
    [](const testing::TestParamInfo<LevelCase>& param) {
      const auto& level = param.param.storedLevel;
      if (!level) return std::string("NoStoredLevel");
      return "Level" + (*level < 0 ? "Minus" + std::to_string(-*level) : std::to_string(*level));
    });

// A last digit of 0 wraps to 9, as for 10. Negative levels give 9 as well: -3 does not become 2.
TEST(GameManager, LastDigitMinusOne) {
  const std::pair<int, int> cases[] = {{1, 0}, {9, 8},  {10, 9}, {25, 4},
                                       {0, 9}, {-3, 9}, {31, 0}, {-10, 9}};
  for (auto [level, variant] : cases) {
    EXPECT_EQ(GameManager::LastDigitMinusOne(level), variant) << "level " << level;
  }
}

class GameManagerState : public GameFixture {};

TEST_F(GameManagerState, SoldierCapIsReadAfreshFromTheStore) {
  StartScene("Battle");
  GameManager& battle = *GameManager::instance;
  EXPECT_EQ(battle.NumberMax(), 10);
  Game().Prefs().SetInt("NbMaxSoldiers", 12);
  EXPECT_EQ(battle.NumberMax(), 12);
  Game().Prefs().DeleteKey("NbMaxSoldiers");
  EXPECT_EQ(battle.NumberMax(), 10);
}

TEST_F(GameManagerState, EachBattleStartsWithFreshBonusesAndRegistersItsOwnManager) {
  StartScene("Battle");
  GameManager* first = GameManager::instance.Get();
  // Non-default values, so that a bonus carried over would show below.
  first->bonus = Bonus(0.5f, 0.25f, 2, 1, 0.5f, 3);

  engine::Scenes::Load("Battle");
  Step();
  GameManager* second = GameManager::instance.Get();
  ASSERT_NE(second, nullptr);
  const Bonus& bonus = second->bonus;
  EXPECT_EQ(bonus.bootSpeed, 0.0f);
  EXPECT_EQ(bonus.NbWithonelifemore, 0.0f);
  EXPECT_EQ(bonus.NbOfgates, 0);
  EXPECT_EQ(bonus.NbWithoneArrowmore, 0.0f);
  EXPECT_EQ(bonus.waveSpeed, 1.0f);
  EXPECT_EQ(bonus.coinMultiplicator, 0);
  EXPECT_EQ(second->Owner().Path(), "GameManager");
}

TEST_F(GameManagerState, ASecondManagerInTheSceneDoesNotReplaceTheFirst) {
  StartScene("Battle");
  GameManager* first = GameManager::instance.Get();
  auto& second = engine::CreateObject("SecondManager").AddComponent<GameManager>();
  EXPECT_EQ(GameManager::instance.Get(), first);
  EXPECT_EQ(second.baseRef, 5) << "the second manager still sets itself up";
}

// A level group without its variants: the set-up activates the group, then stops before handing
// the enemy template over or collecting routes.
TEST(GameManagerStructure, AMissingVariantStopsTheSetUpAtThatStep) {
  // Declared first so that it is destroyed last, after the engine that uses its path.
  TempDir dataDir;
  engine::SceneList scenes;
  scenes.Add(0, "Bare", [](engine::Scene& scene) {
    engine::SceneObject& group = scene.CreateObject("Group");
    group.SetActive(false);
    group.AddChild("Paths").AddChild("Path").AddComponent<engine::RoutePath>();
    auto& pool = scene.CreateObject("EnemyPool").AddComponent<NinjaPoolManager>();
    engine::SceneObject& enemy = scene.CreateTemplate("Enemy");
    auto& battle = scene.CreateObject("GameManager").AddComponent<GameManager>();
    battle.levels = {group};
    battle.enemyTemplates = {enemy};
    battle.NinjaEnemyPoolManager = pool.Owner();
  });
  engine::Engine game(SettingsFor(dataDir.Path(), 1), std::move(scenes));
  // Level 4 needs a variant, unlike level 1, and the group has no child 1 to find it in.
  game.Prefs().SetInt("Levels", 4);
  game.Start(*game.BuildList().First());

  GameManager& battle = *engine::FindComponent<GameManager>();
  EXPECT_TRUE(battle.levels[0]->ActiveSelf());
  EXPECT_FALSE(engine::FindComponent<NinjaPoolManager>()->objectTemplate);
  EXPECT_TRUE(battle.paths.empty());
  // The value for a level up to 10 is already in place, so baseRef is settled before the step that
  // stops.
  EXPECT_EQ(battle.baseRef, 5);
}

}  // namespace
