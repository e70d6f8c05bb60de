#include "battle/NinjaPoolManager.h"

#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/ObjectPool.h"
#include "battle/Player.h"
#include "battle/SoldierTags.h"
#include "engine/World.h"
#include "meta/ProgressKeys.h"

// Runs while free_ and objectPool both still exist, since the release needs the two together.
NinjaPoolManager::~NinjaPoolManager() { free_.Release(objectPool); }

void NinjaPoolManager::OnFirstFrame() {
  const GameManager* battle = GameManager::instance.Get();
  const int cap = GameManager::NumberMax();
  const bool unlimited = battle != nullptr && ((isPlayer && battle->isUnlimitedModePlayerON) ||
                                               (isEnemy && battle->isUnlimitedModeEnemyON));
  poolSize = unlimited && cap <= kLargestCapForUnlimited ? kUnlimitedPoolSize
                                                         : object_pool::BuiltAtLoad(2 * cap);
  LinkDeathEffects();
  InitializePool();
}

void NinjaPoolManager::InitializePool() {
  free_.Release(objectPool);
  objectPool.clear();
  if (objectTemplate) object_pool::Fill(objectPool, free_, *objectTemplate, &Owner(), poolSize);
}

// Found once for the template, each soldier, boss and gate copy has the link from its clone.
void NinjaPoolManager::LinkDeathEffects() {
  if (!objectTemplate) return;
  if (auto* player = objectTemplate->GetComponent<Player>()) player->EffectPool();
  if (auto* enemy = objectTemplate->GetComponent<Enemy>()) enemy->EffectPool();
}

engine::SceneObject& NinjaPoolManager::GetAvailableSoldier() {
  if (engine::SceneObject* free = object_pool::FirstFree(objectPool, free_)) return *free;
  return object_pool::Add(objectPool, free_, *objectTemplate, &Owner());
}

engine::SceneObject& NinjaPoolManager::SpawnSoldier(const glm::vec3& position) {
  engine::SceneObject& soldier = GetAvailableSoldier();
  soldier.SetPosition(position);
  soldier.SetActive(true);
  return soldier;
}

void NinjaPoolManager::Clear() {
  for (const auto& soldier : objectPool) {
    // Skipping soldiers already switched off keeps them from dying twice, with a second effect or
    // coin.
    if (!soldier || !soldier->ActiveInScene()) continue;
    if (auto* player = soldier->GetComponent<Player>()) {
      player->Die();
    } else if (auto* enemy = soldier->GetComponent<Enemy>()) {
      enemy->Die(Enemy::kCoinsForAnEnemy);
    }
  }
}

engine::SceneObject& NinjaPoolManager::SpawnBoss(bool isFinalBoss, float size) {
  const int cap = GameManager::NumberMax();
  const int level = progress::kLevel.Read();
  const int life = isFinalBoss ? cap + level / 10 - 1 : cap / 2;

  engine::SceneObject& boss = engine::Instantiate(*objectTemplate);
  boss.SetPosition(Owner().Position());
  boss.tag = tags::kBoss;
  auto* enemy = boss.GetComponent<Enemy>();
  if (enemy != nullptr) {
    enemy->life = life;
    if (enemy->splash) enemy->splash->SetActive(true);
  }
  boss.localScale = glm::vec3(size);
  boss_ = boss;
  if (TextLife && enemy != nullptr) {
    engine::SceneObject& label = engine::Instantiate(*TextLife, &boss);
    if (engine::SceneObject* text = label.Child(0)) {
      enemy->txt = text->GetComponent<engine::WorldTextLabel>();
    }
    enemy->updateText();
  }
  return boss;
}
