#include "app/BattleLog.h"

#include "battle/GameManager.h"
#include "enemy/EnemyDraw.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "meta/ProgressKeys.h"

void BattleLog::Watch(engine::Engine& engine) {
  const GameManager* battle = GameManager::instance.Get();
  if (battle == nullptr) return;
  if (GameManager::instance.GetHandle() != watched_) {
    watched_ = GameManager::instance.GetHandle();
    director_ = engine.GetWorld().FindComponent<EnemyDraw>();
    battles_.push_back({progress::kLevel.ReadFrom(engine.Prefs()), {}, 0});
  }
  Battle& current = battles_.back();
  if (!current.result.empty()) return;
  const EnemyDraw* director = director_.Get();
  // A win shows the win screen with the battle not over; a loss is the battle being over.
  if (battle->isOver) {
    current.result = "lost";
  } else if (director != nullptr && director->EndScreen && director->EndScreen->ActiveInScene()) {
    current.result = "won";
  } else {
    return;
  }
  current.frame = engine.GetClock().frame;
  if (director != nullptr) current.wave = director->wave;
}

nlohmann::ordered_json BattleLog::ToJson() const {
  nlohmann::ordered_json battles = nlohmann::ordered_json::array();
  for (const Battle& battle : battles_) {
    if (battle.result.empty()) continue;
    battles.push_back({{"level", battle.level},
                       {"result", battle.result},
                       {"frame", battle.frame},
                       {"wave", battle.wave}});
  }
  return battles;
}
