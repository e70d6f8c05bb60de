// A battle at scale: two armies of the argument's size per side running into each other, with
// their pools, death effects, contacts and coins, as in a battle with both unlimited modes on.
// The clash is timed on the same field for every size (the crowd thickens) and at the same
// density (the field grows with the army); spawning a whole army is timed on its own.
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/LeakerWatch.h"
#include "battle/NinjaPoolManager.h"
#include "battle/Player.h"
#include "battle/PoolManager.h"
#include "battle/SoldierTags.h"
#include "content/BattleTemplates.h"
#include "content/GameScenes.h"
#include "enemy/WavePacing.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "support/SettingsFor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
// The field of 1,000 soldiers per side: each side fills a 30 x 10 block, and the two blocks touch.
constexpr int kReferenceArmy = 1000;
constexpr float kReferenceWidth = 30.0f;
constexpr float kReferenceDepth = 10.0f;
// The fronts have worn each other down well before this; then both sides are placed again.
constexpr int kFramesPerClash = 120;
constexpr int kTimedFrames = 2 * kFramesPerClash;
// A fresh player's cap: with the unlimited modes on, the pools start at 100 and grow to the army.
constexpr int kClashSoldierCap = 10;
// The field of the largest army at the same density, 20,000 per side.
constexpr float kWidestField = kReferenceWidth * 4.48f;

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

// A running engine with the clash scene loaded and its pools built.
struct Clash {
  engine::Engine game;
  NinjaPoolManager* players = nullptr;
  NinjaPoolManager* enemies = nullptr;

  explicit Clash(int soldierCap) : game(Settings(), Scenes()) {
    game.Prefs().SetInt(GameManager::NbMaxSoldiers, soldierCap);
    game.Start(*game.BuildList().First());
    game.RunFrame(kFrameTime);  // the pools build their soldiers
    GameManager& battle = *GameManager::instance;
    players = battle.NinjaPoolManager->GetComponent<NinjaPoolManager>();
    enemies = battle.NinjaEnemyPoolManager->GetComponent<NinjaPoolManager>();
  }

  static engine::EngineSettings Settings() {
    return SettingsFor(std::filesystem::temp_directory_path() / "line-legion-battle-bench", 1);
  }
  static engine::SceneList Scenes() {
    engine::SceneList scenes;
    scenes.Add(0, "Clash", BuildClash);
    return scenes;
  }

  // Both sides across a field `width` wide, each `depth` deep, the players' block ending where
  // the enemies' begins, every player running at the enemies.
  void PlaceBothSides(int perSide, float width, float depth) {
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
};

// Seconds per frame for each soldier on the field, both sides counted.
benchmark::Counter PerSoldier(int soldiers) {
  return benchmark::Counter(
      soldiers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RunClash(benchmark::State& state, float fieldScale) {
  const int perSide = static_cast<int>(state.range(0));
  const float width = kReferenceWidth * fieldScale;
  const float depth = kReferenceDepth * fieldScale;
  Clash clash(kClashSoldierCap);
  // Warm-up: a whole clash, so that the soldiers have had their first frames and the effect
  // pools have grown to what a clash needs.
  clash.PlaceBothSides(perSide, width, depth);
  for (int i = 0; i < kFramesPerClash; ++i) clash.game.RunFrame(kFrameTime);
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kFramesPerClash == 0) {
      state.PauseTiming();
      clash.PlaceBothSides(perSide, width, depth);
      state.ResumeTiming();
    }
    clash.game.RunFrame(kFrameTime);
  }
  state.counters["per_soldier"] = PerSoldier(2 * perSide);
  state.counters["coins"] = GameManager::instance->Money();
}

void BM_BattleFrameSameField(benchmark::State& state) { RunClash(state, 1.0f); }

void BM_BattleFrameSameDensity(benchmark::State& state) {
  RunClash(state, std::sqrt(static_cast<float>(state.range(0)) / kReferenceArmy));
}

void ArmySizes(benchmark::internal::Benchmark* bench) {
  for (const int perSide : {500, 1000, 2000, 5000, 10000, 20000}) bench->Arg(perSide);
  bench->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BattleFrameSameField)->Apply(ArmySizes);
BENCHMARK(BM_BattleFrameSameDensity)->Apply(ArmySizes);

// A fresh battle whose pools were built for the army: both sides handed out and placed, and the
// frame in which every soldier has its first frame.
void BM_SpawnArmy(benchmark::State& state) {
  const int perSide = static_cast<int>(state.range(0));
  const float fieldScale = std::sqrt(static_cast<float>(perSide) / kReferenceArmy);
  for (auto _ : state) {
    state.PauseTiming();
    auto clash = std::make_unique<Clash>(perSide / 2);
    state.ResumeTiming();
    clash->PlaceBothSides(perSide, kReferenceWidth * fieldScale, kReferenceDepth * fieldScale);
    clash->game.RunFrame(kFrameTime);
    state.PauseTiming();
    clash.reset();
    state.ResumeTiming();
  }
  state.counters["per_soldier"] = PerSoldier(2 * perSide);
}
BENCHMARK(BM_SpawnArmy)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
