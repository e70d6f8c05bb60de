#include "battle/GameManager.h"

#include "battle/NinjaPoolManager.h"
#include "engine/Engine.h"

engine::Ref<GameManager> GameManager::instance;

int GameManager::NumberMax() const { return engine::Prefs().GetInt(NbMaxSoldiers, 10); }

int GameManager::LastDigitMinusOne(int level) {
  const int lastDigit = level % 10;  // keeps the sign of a negative level
  return lastDigit <= 0 ? 9 : lastDigit - 1;
}

GameManager::LevelGroup GameManager::GroupOfLevel(int level) {
  if (level <= 10) return {0, false, 5};
  if (level <= 20) return {1, false, 10};
  if (level <= 30) return {2, false, 15};
  return {0, true, 0};  // levels above 30 replay group 0 with the authored enemy count
}

void GameManager::OnCreate() {
  if (!instance) instance = this;
  SetUpLevel();
}

// Each step relies on authored structure; a missing piece stops the set-up there, leaving the
// earlier steps done.
void GameManager::SetUpLevel() {
  bonus = Bonus(0.0f, 0.0f, 0, 0, 1.0f, 0);
  const int level = engine::Prefs().GetInt(LevelsKey, 1);
  const LevelGroup group = GroupOfLevel(level);
  if (!group.keepsAuthoredBaseRef) baseRef = group.baseRef;

  if (group.index >= static_cast<int>(levels.size()) || !levels[group.index]) return;
  engine::SceneObject& levelGroup = *levels[group.index];
  levelGroup.SetActive(true);

  if (level >= 2) {
    engine::SceneObject* layout = levelGroup.Child(1);
    engine::SceneObject* variants = layout ? layout->Child(1) : nullptr;
    engine::SceneObject* variant =
        variants ? variants->Child(static_cast<std::size_t>(LastDigitMinusOne(level))) : nullptr;
    if (variant == nullptr) return;
    variant->SetActive(true);
  }

  if (group.index >= static_cast<int>(enemyTemplates.size()) || !NinjaEnemyPoolManager) return;
  auto* enemyPool = NinjaEnemyPoolManager->GetComponent<::NinjaPoolManager>();
  if (enemyPool == nullptr) return;
  enemyPool->objectTemplate = enemyTemplates[group.index];

  engine::SceneObject* pathGroup = levelGroup.Child(0);
  if (pathGroup == nullptr) return;
  for (std::size_t i = 0; i < pathGroup->ChildCount(); ++i) {
    paths.push_back(pathGroup->Child(i)->GetComponent<engine::RoutePath>());
  }
}
