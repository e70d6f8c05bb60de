// A battle at scale: two armies of the argument's size per side running into each other, with
// their pools, death effects, contacts and coins, as in a battle with both unlimited modes on.
// The clash is timed on the same field for every size (the crowd thickens) and at the same
// density (the field grows with the army), and at the same density with each side's soldiers
// meeting each other too, which the battle's layer rules spare the physics; spawning a whole army
// is timed on its own. The whole frame adds what a window does after the update, gathering the
// frame and submitting it to a back end, one without a GPU so that only the CPU's work is timed.
#include "Clash.h"

#include "battle/GameManager.h"
#include "content/BattleTemplates.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderQueue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

namespace {

using clash::Clash;
using clash::kClashSoldierCap;
using clash::kFramesPerClash;
using clash::kFrameTime;
using clash::kReferenceArmy;
using clash::kReferenceDepth;
using clash::kReferenceWidth;
using clash::kTimedFrames;

// Seconds per frame for each soldier on the field, both sides counted.
benchmark::Counter PerSoldier(int soldiers) {
  return benchmark::Counter(
      soldiers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

enum class SameSide { kIgnored, kMeeting };

void RunClash(benchmark::State& state, float fieldScale, SameSide sameSide = SameSide::kIgnored) {
  const int perSide = static_cast<int>(state.range(0));
  const float width = kReferenceWidth * fieldScale;
  const float depth = kReferenceDepth * fieldScale;
  Clash clash(kClashSoldierCap);
  if (sameSide == SameSide::kMeeting) {
    for (const int side : {content::kPlayerSoldierLayer, content::kEnemySoldierLayer}) {
      engine::Physics::IgnoreLayerCollision(side, side, false);
    }
  }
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

float DensityScale(benchmark::State& state) {
  return std::sqrt(static_cast<float>(state.range(0)) / kReferenceArmy);
}

void BM_BattleFrameSameDensity(benchmark::State& state) { RunClash(state, DensityScale(state)); }

// Every neighbour of a side is a pair for the physics to find and follow, as it was before each
// side's soldiers were put on layers that ignore each other: the step's speed must not rest on
// that rule.
void BM_BattleFrameSameDensitySameSideMeeting(benchmark::State& state) {
  RunClash(state, DensityScale(state), SameSide::kMeeting);
}

void ArmySizes(benchmark::internal::Benchmark* bench) {
  for (const int perSide : {500, 1000, 2000, 5000, 10000, 20000}) bench->Arg(perSide);
  bench->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BattleFrameSameField)->Apply(ArmySizes);
BENCHMARK(BM_BattleFrameSameDensity)->Apply(ArmySizes);
BENCHMARK(BM_BattleFrameSameDensitySameSideMeeting)->Apply(ArmySizes);

// Seconds since `start`, added to `total`; returns now.
std::chrono::steady_clock::time_point AddSince(std::chrono::steady_clock::time_point start,
                                               double& total) {
  const auto now = std::chrono::steady_clock::now();
  total += std::chrono::duration<double>(now - start).count();
  return now;
}

// The clash at the same density, each frame updated, gathered as a window of the game's shape
// sees it from behind the players, and submitted. The phases' counters are their shares of a
// frame, in seconds.
void BM_WholeFrame(benchmark::State& state) {
  const int perSide = static_cast<int>(state.range(0));
  const float fieldScale = std::sqrt(static_cast<float>(perSide) / kReferenceArmy);
  const float width = kReferenceWidth * fieldScale;
  const float depth = kReferenceDepth * fieldScale;
  Clash clash(kClashSoldierCap);
  engine::SceneObject& eye = engine::CreateObject("Camera");
  eye.localPosition = {0.0f, 12.0f * fieldScale, -10.0f * fieldScale};
  eye.SetEulerAngles({40.0f, 0.0f, 0.0f});
  eye.AddComponent<engine::Camera>();
  constexpr glm::ivec2 kWindow{540, 960};
  const engine::Viewport viewport = engine::Viewport::Letterbox(kWindow);
  engine::RenderQueue queue;
  queue.SetScreenFinish({.vignette = true});
  engine::NullRenderer renderer;
  const auto frame = [&](double& update, double& gather, double& submit) {
    auto at = std::chrono::steady_clock::now();
    clash.game.RunFrame(kFrameTime);
    at = AddSince(at, update);
    engine::UILayout& layout = clash.game.Layout();
    layout.Build(clash.game.GetWorld());
    queue.Build(clash.game.GetWorld(), engine::Camera::Main(), 9.0f / 16.0f, layout);
    at = AddSince(at, gather);
    renderer.Submit(queue, viewport, kWindow);
    AddSince(at, submit);
  };
  double update = 0.0;
  double gather = 0.0;
  double submit = 0.0;
  // Warm-up, as for the update alone: the queue and the back end grow to what a clash needs.
  clash.PlaceBothSides(perSide, width, depth);
  for (int i = 0; i < kFramesPerClash; ++i) frame(update, gather, submit);
  update = gather = submit = 0.0;
  int frames = 0;
  for (auto _ : state) {
    if (frames++ % kFramesPerClash == 0) {
      state.PauseTiming();
      clash.PlaceBothSides(perSide, width, depth);
      state.ResumeTiming();
    }
    frame(update, gather, submit);
  }
  state.counters["per_soldier"] = PerSoldier(2 * perSide);
  state.counters["update"] = update / frames;
  state.counters["gather"] = gather / frames;
  state.counters["submit"] = submit / frames;
  state.counters["draw_calls"] = renderer.LastDrawCalls();
  state.counters["instances"] = static_cast<double>(queue.InstanceCount());
  state.counters["drawn"] = static_cast<double>(clash.game.GetWorld().Drawn().All().size());
}
BENCHMARK(BM_WholeFrame)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

// A fresh battle whose pools were built for the army: both sides handed out and placed, and the
// frame in which every soldier has its first frame.
void BM_SpawnArmy(benchmark::State& state) {
  const int perSide = static_cast<int>(state.range(0));
  const float fieldScale = std::sqrt(static_cast<float>(perSide) / kReferenceArmy);
  for (auto _ : state) {
    state.PauseTiming();
    auto clash = std::make_unique<Clash>(perSide / 2);
    clash->BuildArmies(perSide);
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
