// A battle frame at scale: 1,000 player soldiers running into 1,000 enemies, with their pools,
// death effects, contacts and coins, as in a battle with both unlimited modes on.
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "battle/Player.h"
#include "battle/PoolManager.h"
#include "battle/SoldierTags.h"
#include "content/BattleTemplates.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "support/SettingsFor.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr int kPerSide = 1000;
constexpr int kFramesPerClash = 240;  // then both sides are placed again
constexpr double kFrameTime = 1.0 / 60.0;

void BuildClash(engine::Scene& scene) {
  for (const char* name : {tags::kPlayerEffects, tags::kEnemyEffects}) {
    auto& effects = scene.CreateObject(name).AddComponent<PoolManager>();
    effects.objectTemplate = content::DeathEffectTemplate(scene, name, glm::vec4(1.0f));
  }
  auto& players = scene.CreateObject("NinjaPoolManager").AddComponent<NinjaPoolManager>();
  players.isPlayer = true;
  players.objectTemplate = content::PlayerSoldierTemplate(scene);
  auto& enemies = scene.CreateObject("NinjaEnemyPoolManager").AddComponent<NinjaPoolManager>();
  enemies.isEnemy = true;
  enemies.objectTemplate = content::EnemyTemplate(scene, 0);

  auto& battle = scene.CreateObject("GameManager").AddComponent<GameManager>();
  battle.NinjaPoolManager = players.Owner();
  battle.NinjaEnemyPoolManager = enemies.Owner();
  battle.isUnlimitedModePlayerON = true;
  battle.isUnlimitedModeEnemyON = true;
}

// Both sides across a 30-unit-wide field, ten units apart, running at each other.
void PlaceBothSides(GameManager& battle) {
  auto* players = battle.NinjaPoolManager->GetComponent<NinjaPoolManager>();
  auto* enemies = battle.NinjaEnemyPoolManager->GetComponent<NinjaPoolManager>();
  players->Clear();
  enemies->Clear();
  for (int i = 0; i < kPerSide; ++i) {
    const glm::vec3 place{engine::Random::Range(-15.0f, 15.0f), 0.0f,
                          engine::Random::Range(0.0f, 10.0f)};
    auto* soldier = players->SpawnSoldier(place).GetComponent<Player>();
    soldier->canMove = true;
    soldier->speed = 2.0f;
    soldier->life = 1;
    enemies->SpawnSoldier(place + glm::vec3(0.0f, 0.0f, 20.0f));
  }
}

void BM_BattleFrame(benchmark::State& state) {
  engine::SceneList scenes;
  scenes.Add(0, "Clash", BuildClash);
  engine::Engine game(SettingsFor(std::filesystem::temp_directory_path() / "line-legion-bench", 1),
                      std::move(scenes));
  game.Start(*game.BuildList().First());
  game.RunFrame(kFrameTime);  // the pools build their soldiers
  GameManager& battle = *GameManager::instance;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesPerClash == 0) {
      state.PauseTiming();
      PlaceBothSides(battle);
      state.ResumeTiming();
    }
    game.RunFrame(kFrameTime);
  }
  state.counters["coins"] = battle.Money();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
