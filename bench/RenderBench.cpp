// The cost of gathering a frame for drawing, and of drawing it through OpenGL where a display is
// available, as the army grows. The draw_calls counter shows that the GPU work per frame does not
// grow with it. A frame of the game's own level 40 battle, mid-fight, is drawn the same way.
#include "battle/GameManager.h"
#include "bot/Autoplay.h"
#include "content/BattleTemplates.h"
#include "content/Character.h"
#include "content/GameScenes.h"
#include "enemy/WavePacing.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSetRenderer.h"
#include "engine/render/PlacementMatrix.h"
#include "engine/render/RenderQueue.h"
#include "meta/ProgressKeys.h"
#include "support/GlWindow.h"
#include "support/SettingsFor.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr glm::ivec2 kWindow{540, 960};

// Game components that a soldier carries beside its renderer, which the gathering walks past.
class March : public engine::Component {
  ENGINE_COMPONENT(March)
 public:
  float speed = 3.0f;
  ENGINE_FIELDS(speed)
};

class Health : public engine::Component {
  ENGINE_COMPONENT(Health)
 public:
  int points = 1;
  ENGINE_FIELDS(points)
};

// A twelve-sided column with a cap, about the triangle count of a low-poly figure.
engine::MeshHandle Figure() {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "Figure";
  constexpr int kSides = 12;
  for (int side = 0; side < kSides; ++side) {
    const float angle = glm::two_pi<float>() * static_cast<float>(side) / kSides;
    const glm::vec3 out(std::cos(angle), 0.0f, std::sin(angle));
    mesh->vertices.push_back({out * 0.3f, out, {0.0f, 0.0f}});
    mesh->vertices.push_back({out * 0.3f + glm::vec3(0, 1.2f, 0), out, {0.0f, 1.0f}});
  }
  const auto top = static_cast<std::uint32_t>(mesh->vertices.size());
  mesh->vertices.push_back({{0, 1.2f, 0}, {0, 1, 0}, {0.5f, 0.5f}});
  for (std::uint32_t side = 0; side < kSides; ++side) {
    const std::uint32_t a = side * 2;
    const std::uint32_t b = ((side + 1) % kSides) * 2;
    mesh->indices.insert(mesh->indices.end(), {a, a + 1, b + 1, a, b + 1, b, a + 1, top, b + 1});
  }
  return mesh;
}

// The camera both armies are seen from: behind and above the block.
void Eye(engine::Scene& scene) {
  engine::SceneObject& eye = scene.CreateObject("Camera");
  eye.localPosition = {0.0f, 12.0f, -14.0f};
  eye.SetEulerAngles({35.0f, 0.0f, 0.0f});
  eye.AddComponent<engine::Camera>();
}

// An engine that has loaded the one scene of `scenes`.
std::unique_ptr<engine::Engine> Running(engine::SceneList scenes) {
  auto game = std::make_unique<engine::Engine>(
      SettingsFor(std::filesystem::temp_directory_path() / "line-legion-bench", 1),
      std::move(scenes));
  game->Start(*game->BuildList().First());
  return game;
}

// An engine running a scene of `soldiers` figures in a block on the track, seen from behind.
std::unique_ptr<engine::Engine> Army(int soldiers) {
  const auto mesh = Figure();
  auto material = std::make_shared<engine::Material>();
  material->color = {0.2f, 0.45f, 1.0f, 1.0f};
  engine::SceneList scenes;
  scenes.Add(0, "Bench", [=](engine::Scene& scene) {
    Eye(scene);
    engine::SceneObject& squad = scene.CreateObject("Squad");
    for (int i = 0; i < soldiers; ++i) {
      engine::SceneObject& soldier = squad.AddChild("Soldier");
      soldier.localPosition = {static_cast<float>(i % 70) * 0.2f - 7.0f, 0.0f,
                               static_cast<float>(i / 70) * 0.2f};
      soldier.AddComponent<March>();
      soldier.AddComponent<Health>();
      auto& renderer = soldier.AddComponent<engine::MeshRenderer>();
      renderer.mesh = mesh;
      renderer.material = material;
      renderer.tint = {1.0f, 1.0f - static_cast<float>(i % 4) * 0.1f, 1.0f, 1.0f};
    }
  });
  return Running(std::move(scenes));
}

// A pool's soldiers as a battle makes them: `count` clones of `original`, switched off under the
// pool's object, each switched on where it is placed.
void SpawnFromPool(engine::Scene& scene, const char* pool, const engine::SceneObject& original,
                   int count, int firstPlace) {
  engine::SceneObject& owner = scene.CreateObject(pool);
  std::vector<engine::SceneObject*> soldiers;
  for (int i = 0; i < count; ++i) {
    soldiers.push_back(&engine::Instantiate(original, &owner));
    soldiers.back()->SetActive(false);
  }
  for (int i = 0; i < count; ++i) {
    const int place = firstPlace + 2 * i;
    soldiers[static_cast<std::size_t>(i)]->SetPosition(
        {static_cast<float>(place % 70) * 0.2f - 7.0f, 0.0f,
         static_cast<float>(place / 70) * 0.2f});
    soldiers[static_cast<std::size_t>(i)]->SetActive(true);
  }
}

// The same block made of the game's own soldiers, half of each side, each with everything it
// draws: body, shadow and the pieces that a bonus shows. The player's soldiers wear `outfit`.
std::unique_ptr<engine::Engine> GameArmy(int soldiers, content::Outfit outfit = {}) {
  engine::SceneList scenes;
  scenes.Add(0, "Bench", [=](engine::Scene& scene) {
    Eye(scene);
    progress::kWornHead.Write(outfit.head);
    progress::kWornBody.Write(outfit.body);
    progress::kWornWeapon.Write(outfit.weapon);
    const engine::SceneObject& player = content::PlayerSoldierTemplate(scene);
    const engine::SceneObject& enemy = content::EnemyTemplate(scene, 0, EnemySpeed(0));
    SpawnFromPool(scene, "NinjaPoolManager", player, (soldiers + 1) / 2, 0);
    SpawnFromPool(scene, "NinjaEnemyPoolManager", enemy, soldiers / 2, 1);
  });
  return Running(std::move(scenes));
}

const engine::Camera& MainCamera(engine::Engine& game) {
  return *game.GetWorld().Find("Camera")->GetComponent<engine::Camera>();
}

// Builds the render queue of `game`'s army of `soldiers` over and over; the draw calls it needs.
void TimeQueueBuild(benchmark::State& state, engine::Engine& game, int soldiers) {
  engine::UILayout layout;
  engine::RenderQueue queue;
  queue.SetScreenFinish({.vignette = true});  // as a window draws
  // Found once, as the game keeps its camera: finding it by name walks the whole scene.
  const engine::Camera& camera = MainCamera(game);
  for (auto _ : state) {
    queue.Build(game.GetWorld(), camera, 9.0f / 16.0f, layout);
    benchmark::DoNotOptimize(queue.InstanceCount());
  }
  state.counters["draw_calls"] = queue.DrawCalls();
  state.SetItemsProcessed(state.iterations() * soldiers);
}

void BM_BuildQueue(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  TimeQueueBuild(state, *Army(soldiers), soldiers);
}
BENCHMARK(BM_BuildQueue)->Arg(50)->Arg(5000);

void BM_BuildQueueGameSoldiers(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  TimeQueueBuild(state, *GameArmy(soldiers), soldiers);
}
BENCHMARK(BM_BuildQueueGameSoldiers)->Arg(50)->Arg(500)->Arg(5000);

// The player's soldiers in a helm, a cape and a spear.
void BM_BuildQueueDressedGameSoldiers(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  TimeQueueBuild(state, *GameArmy(soldiers, {.head = 0, .body = 1, .weapon = 2}), soldiers);
}
BENCHMARK(BM_BuildQueueDressedGameSoldiers)->Arg(5000);

// `bursts` enemy death bursts shown over the last 0.8 s, one frame's share at a time, so that their
// ages spread over the whole burst: what a battle of 10,000 a side has at once with 5,000.
std::unique_ptr<engine::Engine> Bursts(int bursts) {
  auto hidden = std::make_shared<std::vector<engine::SceneObject*>>();
  engine::SceneList scenes;
  scenes.Add(0, "Bench", [=](engine::Scene& scene) {
    Eye(scene);
    const engine::SceneObject& burst =
        content::DeathEffectTemplate(scene, "EnemyDeath", {1.0f, 0.2f, 0.2f, 1.0f}, true);
    for (int i = 0; i < bursts; ++i) {
      engine::SceneObject& shown = engine::Instantiate(burst);
      shown.localPosition = {static_cast<float>(i % 70) * 0.2f - 7.0f, 1.0f,
                             static_cast<float>(i / 70) * 0.2f};
      shown.SetActive(false);
      hidden->push_back(&shown);
    }
  });
  auto game = Running(std::move(scenes));
  constexpr int kFrames = 48;
  for (int frame = 0; frame < kFrames; ++frame) {
    for (int i = bursts * frame / kFrames; i < bursts * (frame + 1) / kFrames; ++i) {
      (*hidden)[static_cast<std::size_t>(i)]->SetActive(true);
    }
    game->RunFrame(1.0 / 60.0);
  }
  return game;
}

void BM_BuildQueueBursts(benchmark::State& state) {
  const int bursts = static_cast<int>(state.range(0));
  TimeQueueBuild(state, *Bursts(bursts), bursts);
}
BENCHMARK(BM_BuildQueueBursts)->Arg(500)->Arg(5000);

// A crowd's look of a figure and its soft shadow: one mesh set of two parts, or the same parts as
// two mesh renderers on child objects of each figure's root.
struct CrowdLook {
  engine::MeshHandle figure = Figure();
  engine::MeshHandle shadow = Figure();
  engine::MaterialHandle body;
  engine::MaterialHandle shade;
  glm::mat4 shadowPlacement =
      engine::PlacementMatrix({0.0f, 0.02f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {1, 0.1f, 1});
  engine::MeshSetHandle set;

  CrowdLook() {
    auto made = std::make_shared<engine::Material>();
    made->color = {0.2f, 0.45f, 1.0f, 1.0f};
    body = made;
    auto disc = std::make_shared<engine::Sprite>();
    disc->width = 2;
    disc->height = 1;
    disc->rgba = {0, 10, 0, 255, 0, 10, 0, 0};  // one colour, its alpha fading
    auto dark = std::make_shared<engine::Material>();
    dark->color = {0.0f, 0.04f, 0.0f, 0.5f};
    dark->texture = disc;
    dark->unlit = true;
    shade = dark;
    auto parts = std::make_shared<engine::MeshSet>();
    parts->name = "figure and shadow";
    parts->parts.push_back({.mesh = figure, .material = body});
    parts->parts.push_back({.mesh = shadow, .material = shade, .placement = shadowPlacement});
    set = parts;
  }
};

// `members` roots on a pool, each with a body object that draws the look as a set or, without
// `asSet`, a body and a shadow object with a mesh renderer each.
std::unique_ptr<engine::Engine> Crowd(int members, bool asSet) {
  const auto look = std::make_shared<CrowdLook>();
  engine::SceneList scenes;
  scenes.Add(0, "Bench", [=](engine::Scene& scene) {
    Eye(scene);
    engine::SceneObject& pool = scene.CreateObject("Pool");
    for (int i = 0; i < members; ++i) {
      engine::SceneObject& root = pool.AddChild("Root");
      root.localPosition = {static_cast<float>(i % 140) * 0.1f - 7.0f, 0.0f,
                            static_cast<float>(i / 140) * 0.1f};
      engine::SceneObject& body = root.AddChild("Body");
      if (asSet) {
        auto& renderer = body.AddComponent<engine::MeshSetRenderer>();
        renderer.set = look->set;
        renderer.keptLevels = 1;
        continue;
      }
      auto& figure = body.AddComponent<engine::MeshRenderer>();
      figure.mesh = look->figure;
      figure.material = look->body;
      engine::SceneObject& shadow = root.AddChild("Shadow");
      shadow.localPosition = glm::vec3(look->shadowPlacement[3]);
      shadow.localScale = {1.0f, 0.1f, 1.0f};
      auto& blob = shadow.AddComponent<engine::MeshRenderer>();
      blob.mesh = look->shadow;
      blob.material = look->shade;
    }
  });
  return Running(std::move(scenes));
}

// Gathers the crowd's frame with every root moved a step before each gather, the moving untimed.
void TimeCrowdGather(benchmark::State& state, bool asSet) {
  const int members = static_cast<int>(state.range(0));
  auto game = Crowd(members, asSet);
  engine::SceneObject& pool = *game->GetWorld().Find("Pool");
  engine::UILayout layout;
  engine::RenderQueue queue;
  const engine::Camera& camera = MainCamera(*game);
  float step = 0.01f;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < pool.ChildCount(); ++i) pool.Child(i)->localPosition.z += step;
    step = -step;
    state.ResumeTiming();
    queue.Build(game->GetWorld(), camera, 9.0f / 16.0f, layout);
    benchmark::DoNotOptimize(queue.InstanceCount());
  }
  state.counters["draw_calls"] = queue.DrawCalls();
  state.counters["per_member"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * members,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(state.iterations() * members);
}

void BM_GatherCrowdAsMeshSet(benchmark::State& state) { TimeCrowdGather(state, true); }
BENCHMARK(BM_GatherCrowdAsMeshSet)->Arg(500)->Arg(5000)->Arg(20000);

void BM_GatherCrowdAsChildRenderers(benchmark::State& state) { TimeCrowdGather(state, false); }
BENCHMARK(BM_GatherCrowdAsChildRenderers)->Arg(500)->Arg(5000)->Arg(20000);

// Builds and draws `game`'s frame over and over, `items` counted per frame.
void BuildAndDraw(benchmark::State& state, engine::Engine& game, const engine::Camera& camera,
                  int items) {
  GlWindow window(kWindow);
  if (!window.Ready()) {
    state.SkipWithError(window.Reason().c_str());
    return;
  }
  auto renderer = std::make_unique<engine::GlRenderer>();
  std::string error;
  if (!renderer->Init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::RenderQueue queue;
  queue.SetScreenFinish({.vignette = true});
  const engine::Viewport viewport = engine::Viewport::Letterbox(kWindow);
  for (auto _ : state) {
    queue.Build(game.GetWorld(), camera, 9.0f / 16.0f, game.Layout());
    renderer->Submit(queue, viewport, kWindow);
    glFinish();  // count the GPU's work too, not only the commands queued for it
  }
  state.counters["draw_calls"] = renderer->LastDrawCalls();
  state.SetItemsProcessed(state.iterations() * items);
  renderer.reset();  // before the context goes
}

// The game's battle at `level`, played by the bot for `seconds`, so that both armies are out.
std::unique_ptr<engine::Engine> BattleUnderWay(int level, double seconds) {
  auto game = std::make_unique<engine::Engine>(
      SettingsFor(std::filesystem::temp_directory_path() / "line-legion-render-bench", 1),
      content::GameScenes());
  game->Prefs().SetInt(progress::kLevel.name, level);
  game->Start(*game->BuildList().Find("Battle"));
  Autoplay bot(*game);
  game->SetInputSource([&bot](engine::PointerState& pointer) { bot.Drive(pointer); });
  constexpr double kFrameTime = 1.0 / 60.0;
  for (double run = 0.0; run < seconds; run += kFrameTime) game->RunFrame(kFrameTime);
  game->SetInputSource(nullptr);
  return game;
}

void BM_BuildAndDrawBattle(benchmark::State& state) {
  constexpr int kLevel = 40;
  constexpr double kFightSeconds = 20.0;
  auto game = BattleUnderWay(kLevel, kFightSeconds);
  game->Layout().Build(game->GetWorld());
  BuildAndDraw(state, *game, *engine::Camera::Main(), 1);
}

void BM_BuildAndDraw(benchmark::State& state) {
  const int soldiers = static_cast<int>(state.range(0));
  auto game = Army(soldiers);
  BuildAndDraw(state, *game, MainCamera(*game), soldiers);
}
BENCHMARK(BM_BuildAndDraw)->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndDrawBattle)->Unit(benchmark::kMillisecond);

}  // namespace
