// The battle scene: the battle state with the authored structure its level set-up relies on
// (three level groups, each with its route paths and ten variants; one enemy template per group;
// the two soldier pools) and the coin and gem labels.
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "content/GameScenes.h"
#include "engine/RoutePath.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace content {
namespace {

constexpr int kLevelGroupCount = 3;
constexpr int kVariantsPerGroup = 10;
constexpr int kRoutesPerGroup = 8;
constexpr float kSpawnWaitSec = 0.1f;
constexpr float kPushForce = 400.0f;

// A straight route across the enemy half, slanted differently for each path.
engine::RoutePath& Route(engine::SceneObject& pathGroup, int index) {
  auto& route = pathGroup.AddChild("Path" + std::to_string(index + 1))
                    .AddComponent<engine::RoutePath>();
  const float slant = static_cast<float>(index - kRoutesPerGroup / 2);
  const glm::vec3 start{-6.0f, 0.0f, 20.0f + slant};
  const glm::vec3 end{6.0f, 0.0f, 20.0f - slant};
  route.controlPoints = {start, start + (end - start) / 3.0f, start + 2.0f * (end - start) / 3.0f,
                         end};
  return route;
}

// Level group layout: child 0 the path group, child 1 the scenery whose child 1 holds the
// variants, one per last digit of the level.
engine::SceneObject& LevelGroup(engine::SceneObject& levelsRoot, int group) {
  engine::SceneObject& levelGroup = levelsRoot.AddChild("LevelGroup" + std::to_string(group + 1));
  levelGroup.SetActive(false);
  engine::SceneObject& paths = levelGroup.AddChild("Paths");
  for (int route = 0; route < kRoutesPerGroup; ++route) Route(paths, route);
  engine::SceneObject& scenery = levelGroup.AddChild("Scenery");
  scenery.AddChild("Track");
  engine::SceneObject& variants = scenery.AddChild("Variants");
  for (int variant = 0; variant < kVariantsPerGroup; ++variant) {
    variants.AddChild("Variant" + std::to_string(variant + 1)).SetActive(false);
  }
  return levelGroup;
}

engine::SceneObject& EnemyTemplate(engine::Scene& scene, int group) {
  engine::SceneObject& enemy = scene.CreateTemplate("Enemy" + std::to_string(group + 1));
  enemy.tag = "EnemyChara";
  return enemy;
}

NinjaPoolManager& Pool(engine::Scene& scene, const char* name, bool isPlayer) {
  auto& pool = scene.CreateObject(name).AddComponent<NinjaPoolManager>();
  pool.isPlayer = isPlayer;
  pool.isEnemy = !isPlayer;
  return pool;
}

}  // namespace

void BuildBattleScene(engine::Scene& scene) {
  engine::SceneObject& canvas = scene.CreateObject("Canvas");
  auto& moneyLabel = canvas.AddChild("MoneyLabel").AddComponent<engine::TextLabel>();
  auto& gemLabel = canvas.AddChild("GemLabel").AddComponent<engine::TextLabel>();

  engine::SceneObject& playerTemplate = scene.CreateTemplate("PlayerSoldier");
  playerTemplate.tag = "PlayerChara";
  NinjaPoolManager& playerPool = Pool(scene, "NinjaPoolManager", true);
  playerPool.objectTemplate = playerTemplate;
  NinjaPoolManager& enemyPool = Pool(scene, "NinjaEnemyPoolManager", false);

  auto& battle = scene.CreateObject("GameManager").AddComponent<GameManager>();
  engine::SceneObject& levelsRoot = scene.CreateObject("Levels");
  for (int group = 0; group < kLevelGroupCount; ++group) {
    battle.levels.push_back(LevelGroup(levelsRoot, group));
    battle.enemyTemplates.push_back(EnemyTemplate(scene, group));
  }
  battle.moneyDisplay = {moneyLabel};
  battle.gemDisplay = gemLabel;
  battle.NinjaPoolManager = playerPool.Owner();
  battle.NinjaEnemyPoolManager = enemyPool.Owner();
  battle.waitSec = kSpawnWaitSec;
  battle.forceAmount = kPushForce;
}

}  // namespace content
