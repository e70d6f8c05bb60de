#include "battle/GameManager.h"

#include "battle/CardGate.h"
#include "battle/Enemy.h"
#include "battle/NinjaPoolManager.h"
#include "battle/Player.h"
#include "engine/ListExtensions.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "meta/ChangeScene.h"
#include "meta/ProgressKeys.h"

#include <algorithm>
#include <string>

engine::Ref<GameManager> GameManager::instance;

int GameManager::NumberMax() { return progress::kSoldierCap.Read(); }

// Level 17 gives 6 and level 20 gives 9. Zero and negative remainders give 9 as well, so the
// result stays within 0 to 9 and can serve as a child index.
int GameManager::LastDigitMinusOne(int level) {
  const int lastDigit = level % 10;  // keeps the sign of a negative level
  return lastDigit <= 0 ? 9 : lastDigit - 1;
}

int GameManager::EnemiesPerLine(int level, int authoredBaseRef) {
  const LevelGroup group = GroupOfLevel(level);
  // Level 12 is in the second group and gives 12 + 10 = 22; level 35 with an authored count of 4
  // gives 39.
  return level + (group.keepsAuthoredBaseRef ? authoredBaseRef : group.baseRef);
}

void GameManager::OnCreate() {
  if (!instance) instance = this;
  ChangeScene::SetRewardAgain(&GameManager::RewardLiveBattleAgain);
  ReserveBatches();
  SetUpLevel();
}

// Batches come and go all battle long; room for them up front keeps spawning off the heap.
void GameManager::ReserveBatches() {
  constexpr std::size_t kReservedEnemies = 256;
  // At least 1, because a negative cap cast to an unsigned size would ask for an enormous
  // reservation.
  const auto soldiers = static_cast<std::size_t>(std::max(NumberMax(), 1));
  PlayerPositions.reserve(soldiers);
  players.reserve(soldiers);
  enemyPositions.reserve(kReservedEnemies);
  enemies.reserve(kReservedEnemies);
}

// Each step relies on authored structure; a missing piece stops the set-up there, leaving the
// earlier steps done.
void GameManager::SetUpLevel() {
  bonus = Bonus(0.0f, 0.0f, 0, 0, 1.0f, 0);
  const int level = progress::kLevel.Read();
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

  if (group.index >= static_cast<int>(enemyTemplates.size())) return;
  auto* enemyPool = EnemyPool();
  if (enemyPool == nullptr) return;
  enemyPool->objectTemplate = enemyTemplates[group.index];

  engine::SceneObject* pathGroup = levelGroup.Child(0);
  if (pathGroup == nullptr) return;
  for (std::size_t i = 0; i < pathGroup->ChildCount(); ++i) {
    paths.push_back(pathGroup->Child(i)->GetComponent<engine::RoutePath>());
  }
}

::NinjaPoolManager* GameManager::PoolOn(const engine::Ref<engine::SceneObject>& carrier) {
  return carrier ? carrier->GetComponent<::NinjaPoolManager>() : nullptr;
}

void GameManager::ShowSplash(engine::SceneObject& soldier) {
  engine::Ref<engine::SceneObject> splash;
  if (const auto* player = soldier.GetComponent<Player>()) splash = player->splash;
  if (const auto* enemy = soldier.GetComponent<Enemy>()) splash = enemy->splash;
  if (splash) splash->SetActive(true);
}

void GameManager::SetPlayer() { StartRoutine(WaitAndInstantiateForPlayer()); }

void GameManager::SetEnemy() { StartRoutine(WaitAndInstantiateEnemy()); }

// The positions are walked in place: nothing appends to them while a batch is being placed (the
// line drawer only takes a new line once `players` is empty again).
engine::Routine GameManager::WaitAndInstantiateForPlayer() {
  ::NinjaPoolManager* pool = PlayerPool();
  if (pool == nullptr) co_return;
  int count = 0;
  if (!isUnlimitedModePlayerON) pool->Clear();
  for (std::size_t i = 0; i < PlayerPositions.size(); ++i) {
    count += 1;
    engine::SceneObject& soldier = pool->SpawnSoldier(PlayerPositions[i]);
    if (count % 3 == 0) ShowSplash(soldier);
    // From here until the clear at the end, a non-empty `players` also makes the drawing surface
    // refuse a new line.
    players.push_back(soldier);
    co_await engine::WaitSeconds{waitSec};
  }
  // Soldiers are set up only once the whole batch stands, so that they set off together. Life and
  // weapon are reset because a pooled soldier may still carry a bonus from an earlier batch. A
  // soldier may also have gone during the waits, hence the null check. With a bootSpeed of 0.5 the
  // speed is 1.5 x 2 = 3.
  for (const auto& soldier : players) {
    Player* player = soldier ? soldier->GetComponent<Player>() : nullptr;
    if (player == nullptr) continue;
    player->ThrowWeapon = false;
    player->canMove = true;
    player->life = 1;
    player->speed = (bonus.bootSpeed + 1.0f) * 2.0f;
    player->isClonable = true;
  }
  // The bonuses come after the reset, which would wipe them out, and before the clear, since they
  // pick their soldiers from `players`.
  CheckLifeBonus();
  CheckArrowBonus();
  players.clear();
}

// Enemies stand half a unit below their recorded positions.
engine::Routine GameManager::WaitAndInstantiateEnemy() {
  ::NinjaPoolManager* pool = EnemyPool();
  if (pool == nullptr) co_return;
  if (!isUnlimitedModeEnemyON) pool->Clear();
  int count = 0;
  for (std::size_t i = 0; i < enemyPositions.size(); ++i) {
    count += 1;
    engine::SceneObject& enemy = pool->SpawnSoldier(enemyPositions[i]);
    enemy.SetPosition(enemy.Position() - glm::vec3(0.0f, 0.5f, 0.0f));
    if (count % 3 == 0) ShowSplash(enemy);
    enemies.push_back(enemy);
    co_await engine::WaitSeconds{waitSec};
  }
  // Emptied here so that the next wave does not spawn these positions again; the player's
  // positions are instead emptied by the next press.
  enemyPositions.clear();
  enemies.clear();
}

void GameManager::SetMoney(int value) {
  money = value;
  const std::string shown = std::to_string(value);
  for (const auto& label : moneyDisplay) {
    if (label) label->text = shown;
  }
}

void GameManager::SetGem(int value) {
  gem = value;
  if (gemDisplay) gemDisplay->text = std::to_string(value);
}

// Gives a bonus to randomly chosen soldiers of the current batch. The share is taken of the
// soldier cap, not of the batch: 0.25 of a cap of 10 is 2.5, which reaches indices 0, 1 and 2, so
// three soldiers get it, and a batch of two gets it whole. A positive share reaches for at least
// one soldier. Shuffling reorders `players` itself, which is harmless because the batch is cleared
// right afterwards.
template <class Grant>
void GameManager::GrantToShare(float share, Grant grant) {
  if (!(share > 0.0f)) return;
  const float picked = std::max(share * static_cast<float>(NumberMax()), 1.0f);
  engine::ListExtensions::Shuffle(players);
  for (std::size_t i = 0; i < players.size() && picked > static_cast<float>(i); ++i) {
    if (Player* player = players[i] ? players[i]->GetComponent<Player>() : nullptr) grant(*player);
  }
}

void GameManager::CheckLifeBonus() {
  GrantToShare(bonus.NbWithonelifemore, [](Player& player) { player.life = 2; });
}

void GameManager::CheckArrowBonus() {
  GrantToShare(bonus.NbWithoneArrowmore, [](Player& player) { player.ThrowWeapon = true; });
}

// Flushed at once: a phone may kill the game at any moment after a battle, and the player
// must not lose what it earned.
void GameManager::Reward(bool isFromChangeScene) {
  progress::kGems.Add(gem);
  progress::kCoins.Add(money);
  if (!isOver && !isFromChangeScene) progress::kLevel.Add(1);
  engine::Prefs().FlushIfChanged();
}

void GameManager::RewardLiveBattleAgain() {
  if (GameManager* battle = instance.Get()) battle->Reward(true);
}

void GameManager::gateBonus(int value) {
  if (gateCurs < 0 || gateCurs >= static_cast<int>(gatesSpawner.size()) ||
      !gatesSpawner[static_cast<std::size_t>(gateCurs)]) {
    engine::Log(engine::LogLevel::Warning,
                "every gate spawn point of this level is taken; the gate card adds no gate");
    return;
  }
  // Values below 1 use the bad gate, so a card of 0 or -5 does, while 1 and above use the ordinary
  // one.
  const engine::Ref<engine::SceneObject>& chosen = value < 1 ? badGate : gate;
  if (!chosen) return;
  engine::SceneObject& added =
      engine::Instantiate(*chosen, gatesSpawner[static_cast<std::size_t>(gateCurs)].Get());
  if (auto* cardGate = added.GetComponent<CardGate>()) cardGate->TakeCardValue(value);
  // Advanced only after a gate was added, so a missing template leaves the spawn point free for
  // the next card.
  gateCurs += 1;
}
