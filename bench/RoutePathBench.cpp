// The cost of asking a route where a point lies and how long it is, on a three-segment route of
// the size the level files ship, under a parent as in a battle. The enemy director asks a few
// dozen times per wave; a query must stay a table look-up, not a walk of the curve.
#include "engine/RoutePath.h"
#include "engine/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

struct Route {
  engine::SceneObject group{"Paths"};
  engine::SceneObject& object = group.AddChild("Path");
  engine::RoutePath& path = object.AddComponent<engine::RoutePath>();

  Route() {
    group.localPosition = {0.0f, 0.0f, 1.0f};
    path.controlPoints = {{-5.5f, 0, 28},    {-4.3f, 0, 29},   {-3.0f, 0, 31.2f}, {-1.8f, 0, 31},
                          {-0.6f, 0, 30.8f}, {0.6f, 0, 27.2f}, {1.8f, 0, 27},     {3.0f, 0, 26.8f},
                          {4.3f, 0, 29},     {5.5f, 0, 30}};
    path.Length();  // the table is built once, before the timing
  }
};

void BM_PointAt(benchmark::State& state) {
  Route route;
  const float length = route.path.Length();
  float distance = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(route.path.PointAt(distance));
    distance += 0.37f;
    if (distance > length) distance -= length;
  }
}
BENCHMARK(BM_PointAt);

void BM_Length(benchmark::State& state) {
  Route route;
  for (auto _ : state) benchmark::DoNotOptimize(route.path.Length());
}
BENCHMARK(BM_Length);

// What a change of points costs: the next query re-measures the whole route.
void BM_Rebuild(benchmark::State& state) {
  Route route;
  for (auto _ : state) {
    route.path.controlPoints[0].x = -route.path.controlPoints[0].x;
    benchmark::DoNotOptimize(route.path.Length());
  }
}
BENCHMARK(BM_Rebuild);

}  // namespace
