// Loading a scene of the game: the battle (level 2, the full schedule) and the menu, each built
// and run through its first frame, in which the pools make their soldiers and effects. Every
// load is on a fresh engine; what a process builds once (shared meshes) is built by the first.
// The allocations a load makes are counted too.
#include "battle/GameManager.h"
#include "content/GameScenes.h"
#include "engine/Engine.h"
#include "meta/ProgressKeys.h"
#include "support/AllocationCounter.h"
#include "support/SettingsFor.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kLevel = 2;

void LoadScene(benchmark::State& state, const std::string& scene) {
  long allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<engine::Engine>(
        SettingsFor(std::filesystem::temp_directory_path() / "line-legion-load-bench", 1),
        content::GameScenes());
    game->Prefs().SetInt(progress::kLevel.name, kLevel);
    const engine::SceneList::Entry* entry = game->BuildList().Find(scene);
    state.ResumeTiming();
    {
      AllocationCounter counter;
      game->Start(*entry);
      game->RunFrame(kFrameTime);
      allocations += counter.Count();
    }
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_LoadBattle(benchmark::State& state) { LoadScene(state, "Battle"); }
void BM_LoadMenu(benchmark::State& state) { LoadScene(state, "Menu"); }
BENCHMARK(BM_LoadBattle)->Iterations(20)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMenu)->Iterations(20)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
