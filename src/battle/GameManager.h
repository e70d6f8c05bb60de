// The battle's shared state, one per battle scene, reached everywhere through
// GameManager::instance. On creation it sets the battle up for the stored level: it resets the card
// bonuses, switches on the level's scenery, hands the level's enemy template to the enemy pool and
// collects the level's enemy routes, all before any component of the scene has its first frame.
#pragma once

#include "battle/Bonus.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/RoutePath.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "meta/LevelGroups.h"

#include <glm/vec3.hpp>

#include <vector>

class AbilityReader;
class NinjaPoolManager;

class GameManager : public engine::Component {
  ENGINE_COMPONENT(GameManager)
 public:
  // The live battle manager; the first one registered in a battle scene wins.
  static engine::Ref<GameManager> instance;

  bool isOver = false;  // an enemy has reached the player's end of the track
  std::vector<engine::Ref<engine::SceneObject>> gatesSpawner;  // used in order
  engine::Ref<engine::SceneObject> gate;                       // template, values 1 and above
  engine::Ref<engine::SceneObject> badGate;                    // template, values below 1
  // Level groups: 0 for levels up to 10 and from 31 on, 1 for 11 to 20, 2 for 21 to 30.
  std::vector<engine::Ref<engine::SceneObject>> levels;
  std::vector<engine::Ref<engine::SceneObject>> enemyTemplates;  // per level group
  std::vector<engine::Ref<engine::TextLabel>> moneyDisplay;
  int money = 0;  // coins earned in this battle
  engine::Ref<engine::TextLabel> gemDisplay;
  int gem = 0;       // gems awarded for this battle
  int baseRef = 10;  // enemies per line are the level plus this
  int gateCurs = 0;  // next free entry of gatesSpawner
  Bonus bonus;
  std::vector<glm::vec3> PlayerPositions;                 // recorded from the player's current line
  std::vector<glm::vec3> enemyPositions;                  // of the enemy line being spawned
  std::vector<engine::Ref<engine::SceneObject>> players;  // the player batch in progress
  std::vector<engine::Ref<engine::SceneObject>> enemies;  // the enemy batch in progress
  engine::Ref<engine::SceneObject> NinjaPoolManager;      // carries the player soldier pool
  engine::Ref<engine::SceneObject> NinjaEnemyPoolManager;  // carries the enemy soldier pool
  float waitSec = 0.0f;      // scaled seconds between two soldiers of a batch
  float forceAmount = 0.0f;  // strength of a soldier's push on a pushable object
  std::vector<engine::Ref<engine::RoutePath>> paths;  // the level's enemy routes
  engine::Ref<AbilityReader> abilityReader;
  bool isUnlimitedModePlayerON = false;
  bool isUnlimitedModeEnemyON = false;
  ENGINE_FIELDS(isOver, gatesSpawner, gate, badGate, levels, enemyTemplates, moneyDisplay, money,
                gemDisplay, gem, baseRef, gateCurs, bonus, PlayerPositions, enemyPositions, players,
                enemies, NinjaPoolManager, NinjaEnemyPoolManager, waitSec, forceAmount, paths,
                abilityReader, isUnlimitedModePlayerON, isUnlimitedModeEnemyON)

  // The two sides' soldier pools, on their carrier objects; none when a carrier is missing.
  ::NinjaPoolManager* PlayerPool() const { return PoolOn(NinjaPoolManager); }
  ::NinjaPoolManager* EnemyPool() const { return PoolOn(NinjaEnemyPoolManager); }

  // The soldier cap, read from the store at every access so that an upgrade is seen at once.
  static int NumberMax();
  // The level variant for a level: 0 for levels ending in 1, ..., 9 for levels ending in 0.
  static int LastDigitMinusOne(int level);
  // The level group a level is played in (see `levels`).
  static int LevelGroupIndex(int level) { return GroupOfLevel(level).index; }
  // The enemies on each enemy line of `level`: the level plus its group's base count, or plus
  // `authoredBaseRef` where the group keeps the scene's.
  static int EnemiesPerLine(int level, int authoredBaseRef);

  void OnCreate() override;

  // Spawning: positions recorded from the player's line and the enemy director's trace become
  // soldiers, one every waitSec scaled seconds.
  void SetPlayerPos(const glm::vec3& pos) { PlayerPositions.push_back(pos); }
  void SetEnemyPos(const glm::vec3& pos) { enemyPositions.push_back(pos); }
  void SetPlayer();
  void SetEnemy();
  engine::Routine WaitAndInstantiateForPlayer();
  engine::Routine WaitAndInstantiateEnemy();

  // The battle's coins and gems; writing one shows it on its labels.
  int Money() const { return money; }
  void SetMoney(int value);
  int Gem() const { return gem; }
  void SetGem(int value);

  // At the end of a player batch: a share of the soldier cap, picked at random from the batch,
  // gets an extra life or a weapon thrower.
  void CheckLifeBonus();
  void CheckArrowBonus();
  // Moves the battle's coins and gems into the stored totals and, after a win, raises the level.
  void Reward(bool isFromChangeScene);
  // The end screen's second credit, for the live battle if there is one.
  static void RewardLiveBattleAgain();

  // A gate card: one more gate with this multiplier at the next free gate spawn point.
  void gateBonus(int value);

 private:
  static ::NinjaPoolManager* PoolOn(const engine::Ref<engine::SceneObject>& carrier);
  void SetUpLevel();
  void ReserveBatches();
  static void ShowSplash(engine::SceneObject& soldier);
  // Picks ceil(share x cap) soldiers of the batch (at least one) at random and grants each.
  template <class Grant>
  void GrantToShare(float share, Grant grant);
};
