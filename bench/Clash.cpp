#include "Clash.h"

#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/LeakerWatch.h"
#include "battle/Player.h"
#include "battle/PoolManager.h"
#include "battle/SoldierTags.h"
#include "content/BattleTemplates.h"
#include "content/GameScenes.h"
#include "enemy/WavePacing.h"
#include "engine/Random.h"
#include "meta/ProgressKeys.h"
#include "support/SettingsFor.h"

#include <filesystem>
#include <vector>

namespace clash {
namespace {

void BuildClash(engine::Scene& scene) {
  content::SoldierLayerRules();
  for (const char* name : {tags::kPlayerEffects, tags::kEnemyEffects}) {
    auto& effects = scene.CreateObject(name).AddComponent<PoolManager>();
    effects.objectTemplate = content::DeathEffectTemplate(scene, name, glm::vec4(1.0f));
  }
  auto& players = scene.CreateObject("NinjaPoolManager").AddComponent<NinjaPoolManager>();
  players.isPlayer = true;
  players.objectTemplate = content::PlayerSoldierTemplate(scene);
  // Every frame judges each enemy against the lanes of the player's soldiers, as a battle does.
  auto& leakers = scene.CreateObject("LeakerWatch").AddComponent<LeakerWatch>();
  leakers.soldiers = players;
  leakers.halfWidth = kWidestField * 0.5f;
  auto& enemies = scene.CreateObject("NinjaEnemyPoolManager").AddComponent<NinjaPoolManager>();
  enemies.isEnemy = true;
  enemies.objectTemplate = content::EnemyTemplate(scene, 0, EnemySpeed(0));

  auto& battle = scene.CreateObject("GameManager").AddComponent<GameManager>();
  battle.NinjaPoolManager = players.Owner();
  battle.NinjaEnemyPoolManager = enemies.Owner();
  battle.isUnlimitedModePlayerON = true;
  battle.isUnlimitedModeEnemyON = true;
}

engine::EngineSettings Settings() {
  return SettingsFor(std::filesystem::temp_directory_path() / "line-legion-battle-bench", 1);
}

engine::SceneList Scenes() {
  engine::SceneList scenes;
  scenes.Add(0, "Clash", BuildClash);
  return scenes;
}

}  // namespace

Clash::Clash(int soldierCap) : game(Settings(), Scenes()) {
  game.Prefs().SetInt(progress::kSoldierCap.name, soldierCap);
  game.Start(*game.BuildList().First());
  game.RunFrame(kFrameTime);  // the pools build their soldiers
  GameManager& battle = *GameManager::instance;
  players = battle.NinjaPoolManager->GetComponent<NinjaPoolManager>();
  enemies = battle.NinjaEnemyPoolManager->GetComponent<NinjaPoolManager>();
}

void Clash::BuildArmies(int perSide) {
  for (NinjaPoolManager* pool : {players, enemies}) {
    std::vector<engine::SceneObject*> army;
    army.reserve(static_cast<std::size_t>(perSide));
    while (pool->objectPool.size() < static_cast<std::size_t>(perSide)) {
      army.push_back(&pool->SpawnSoldier({}));
    }
    for (engine::SceneObject* soldier : army) soldier->SetActive(false);
  }
}

void Clash::PlaceBothSides(int perSide, float width, float depth) {
  players->Clear();
  enemies->Clear();
  for (int i = 0; i < perSide; ++i) {
    const glm::vec3 place{engine::Random::Range(-width / 2, width / 2), 0.0f,
                          engine::Random::Range(0.0f, depth)};
    auto* soldier = players->SpawnSoldier(place).GetComponent<Player>();
    soldier->canMove = true;
    soldier->speed = 2.0f;
    soldier->life = 1;
    enemies->SpawnSoldier(place + glm::vec3(0.0f, 0.0f, depth));
  }
}

}  // namespace clash
