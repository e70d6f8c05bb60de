// The cost of one frame of the engine's own phases over many live components and routines.
#include "engine/Engine.h"
#include "support/SettingsFor.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

class Idle : public engine::Component {
  ENGINE_COMPONENT(Idle)
 public:
  int ticks = 0;
  ENGINE_FIELDS(ticks)
  void OnFrame() override { ++ticks; }
};

class Waiter : public engine::Component {
  ENGINE_COMPONENT(Waiter)
 public:
  void OnFirstFrame() override { StartRoutine(WaitForever()); }

 private:
  engine::Routine WaitForever() {
    for (;;) co_await engine::WaitSeconds{0.05f};
  }
};

void BM_Frame(benchmark::State& state) {
  const int components = static_cast<int>(state.range(0));
  engine::SceneList scenes;
  scenes.Add(0, "Bench", [components](engine::Scene& scene) {
    for (int i = 0; i < components; ++i) {
      engine::SceneObject& object = scene.CreateObject("Object");
      object.AddComponent<Idle>();
      if (i % 10 == 0) object.AddComponent<Waiter>();
    }
  });
  engine::Engine game(SettingsFor(std::filesystem::temp_directory_path() / "line-legion-bench", 1),
                      std::move(scenes));
  game.Start(*game.BuildList().First());
  for (auto _ : state) game.RunFrame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * components);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000);

}  // namespace
