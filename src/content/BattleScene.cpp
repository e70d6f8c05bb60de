// The battle scene: the track seen from the player's end, the battle state with the authored
// structure its level set-up relies on (three level groups, each with its route paths and ten
// variants; one enemy template per group; the two soldier pools), and the battle's UI: coins and
// gems at the top, the drawing controls at the bottom.
#include "battle/Draw.h"
#include "battle/DrawableObject.h"
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "battle/NumberToInstantiate.h"
#include "battle/PoolManager.h"
#include "battle/RefreshCount.h"
#include "battle/SoldierTags.h"
#include "content/BattleTemplates.h"
#include "content/GameScenes.h"
#include "content/Hazards.h"
#include "content/LevelFile.h"
#include "content/Look.h"
#include "content/Props.h"
#include "content/TrackPieces.h"
#include "content/Ui.h"
#include "content/procedural/Meshes.h"
#include "content/procedural/Sprites.h"
#include "enemy/EnemyDraw.h"
#include "engine/RoutePath.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/ui/PointerEventTrigger.h"

#include <string>

namespace content {
namespace {

constexpr int kLevelGroupCount = 3;
constexpr int kVariantsPerGroup = 10;
constexpr float kRouteHeight = 0.5f;
constexpr float kSpawnWaitSec = 0.1f;
// Soldiers push for one frame, so the force is large: a crate slides a couple of units.
constexpr float kPushForce = 15000.0f;

// The track runs along +z from the player's end (z = 0) to the enemy's end.
constexpr float kTrackWidth = 12.0f;
constexpr float kTrackLength = 54.0f;
constexpr float kTrackStart = -12.0f;
constexpr float kEnemyHalfStart = 22.0f;
constexpr float kGroundSize = 200.0f;
constexpr float kTrackThickness = 0.2f;
constexpr float kSurfaceThickness = 0.1f;
constexpr float kLineWidth = 0.25f;
constexpr int kLinePointsPerSoldier = 3;
constexpr float kTraceWidth = 0.3f;
constexpr float kTraceWaitSec = 0.05f;
constexpr float kWavePauseSec = 10.0f;
constexpr glm::vec3 kGateSpawnPoints[] = {
    {0.0f, 0.0f, 6.0f}, {-3.0f, 0.0f, 14.0f}, {3.0f, 0.0f, 17.0f}};
constexpr float kCrateSize = 1.0f;
constexpr float kCrateMass = 1.0f;
constexpr float kCrateDamping = 3.0f;

// Level group layout: child 0 the path group, child 1 the scenery whose child 1 holds the
// variants, one per last digit of the level.
// The routes come from the group's level file and are raised half a unit, since enemies stand
// half a unit below the positions recorded along them.
engine::SceneObject& LevelGroup(engine::SceneObject& levelsRoot, int group) {
  engine::SceneObject& levelGroup = levelsRoot.AddChild("LevelGroup" + std::to_string(group + 1));
  levelGroup.SetActive(false);
  engine::SceneObject& paths = levelGroup.AddChild("Paths");
  paths.localPosition = {0.0f, kRouteHeight, 0.0f};
  const LevelFile layout = LevelFile::LoadGroup(group);
  for (std::size_t route = 0; route < layout.routes.size(); ++route) {
    paths.AddChild("Path" + std::to_string(route + 1))
        .AddComponent<engine::RoutePath>()
        .controlPoints = layout.routes[route];
  }
  engine::SceneObject& scenery = levelGroup.AddChild("Scenery");
  scenery.AddChild("Track");
  engine::SceneObject& variants = scenery.AddChild("Variants");
  for (int variant = 0; variant < kVariantsPerGroup; ++variant) {
    variants.AddChild("Variant" + std::to_string(variant + 1)).SetActive(false);
  }
  return levelGroup;
}

void Track(engine::Scene& scene) {
  engine::SceneObject& track = scene.CreateObject("Track");
  props::Prop(track, "Ground", procedural::Plane(kGroundSize, kGroundSize),
              props::Flat("grass", look::kGrass), {0.0f, -kTrackThickness, 20.0f});
  const float playerHalf = kEnemyHalfStart - kTrackStart;
  props::Prop(track, "PlayerHalf", procedural::Box({kTrackWidth, kTrackThickness, playerHalf}),
              props::Flat("track", look::kTrack),
              {0.0f, -kTrackThickness * 0.5f, kTrackStart + playerHalf * 0.5f});
  const float enemyHalf = kTrackStart + kTrackLength - kEnemyHalfStart;
  props::Prop(track, "EnemyHalf", procedural::Box({kTrackWidth, kTrackThickness, enemyHalf}),
              props::Flat("enemy ground", look::kEnemyGround),
              {0.0f, -kTrackThickness * 0.5f, kEnemyHalfStart + enemyHalf * 0.5f});
  const engine::MeshHandle edge = procedural::Box({0.4f, 0.6f, kTrackLength});
  const engine::MaterialHandle edgeColour = props::Flat("track edge", look::kTrackEdge);
  for (float side : {-1.0f, 1.0f}) {
    props::Prop(track, "Edge", edge, edgeColour,
                {side * (kTrackWidth + 0.4f) * 0.5f, 0.1f, kTrackStart + kTrackLength * 0.5f});
  }
}

struct BattleLabels {
  engine::TextLabel* money;
  engine::TextLabel* gems;
  engine::Slider* slider;
  engine::TextLabel* wave = nullptr;
  engine::SceneObject* controls = nullptr;
};

BattleLabels BattleUi(engine::Scene& scene) {
  engine::SceneObject& canvas = ui::Canvas(scene, "Canvas");
  BattleLabels labels{
      &ui::Balance(canvas, "Coins", procedural::Coin(96), {{0.7f, 0.95f}, {360, 90}}),
      &ui::Balance(canvas, "Gems", procedural::Gem(96), {{0.7f, 0.89f}, {360, 80}}), nullptr};

  engine::Image& controls =
      ui::Panel(canvas, "DrawingControls", {{0.5f, 0.06f}, {900, 150}},
                procedural::RoundedRect(300, 60, 28.0f, look::kPanel,
                                        procedural::Border{3.0f, look::kPanelBorder}));
  labels.slider = &ui::Bar(controls.Owner(), "Slider", {{0.38f, 0.5f}, {560, 44}});
  engine::TextLabel& count =
      ui::Label(controls.Owner(), "Count", "0", {{0.8f, 0.5f}, {110, 90}}, look::kLabelSize);
  count.align = engine::TextAlign::Right;
  count.Owner().AddComponent<NumberToInstantiate>();
  engine::TextLabel& cap =
      ui::Label(controls.Owner(), "Cap", "/10", {{0.94f, 0.5f}, {140, 90}}, look::kLabelSize);
  cap.align = engine::TextAlign::Left;
  cap.Owner().AddComponent<RefreshCount>();
  labels.controls = &controls.Owner();

  ui::Label(canvas, "WaveCaption", "WAVE", {{0.12f, 0.92f}, {200, 50}}, look::kSmallLabelSize);
  labels.wave = &ui::Label(canvas, "WaveNumber", "0", {{0.12f, 0.885f}, {200, 80}},
                           look::kLabelSize, look::kGold);
  ui::FrameRateLabel(canvas);
  return labels;
}

// The ground of the player's half that the line is drawn on, and the line itself.
void DrawingSurface(engine::Scene& scene, engine::Slider& slider) {
  auto& line = scene.CreateObject("PlayerLine").AddComponent<engine::PolylineRenderer>();
  line.width = kLineWidth;
  line.color = look::kLine;
  auto& draw = line.Owner().AddComponent<Draw>();

  engine::SceneObject& surface = scene.CreateObject("DrawingSurface");
  surface.layer = kDrawingSurfaceLayer;
  const float depth = kEnemyHalfStart - kTrackStart;
  surface.localPosition = {0.0f, -kSurfaceThickness * 0.5f, kTrackStart + depth * 0.5f};
  surface.AddComponent<engine::BoxCollider>().size = {kTrackWidth, kSurfaceThickness, depth};
  auto& drawable = surface.AddComponent<DrawableObject>();
  drawable._draw = draw;
  drawable.timeSlider = slider;
  drawable.drawingVariator = kLinePointsPerSoldier;
  drawable.ListenTo(surface.AddComponent<engine::PointerEventTrigger>());
  for (int layer = 0; layer < engine::Physics::kLayerCount; ++layer) {
    if (layer != kDrawingSurfaceLayer)
      engine::Physics::IgnoreLayerCollision(kDrawingSurfaceLayer, layer);
  }
}

// Crates on the track that soldiers of both sides shove and die on.
void PushableObjects(engine::Scene& scene) {
  engine::SceneObject& crates = scene.CreateObject("Crates");
  const engine::MeshHandle crate = procedural::Box(glm::vec3(kCrateSize));
  const engine::MaterialHandle wood = props::Flat("crate", {0.7f, 0.48f, 0.25f, 1.0f});
  for (const glm::vec3& place : {glm::vec3(-3.5f, 0.5f, 14.0f), glm::vec3(3.0f, 0.5f, 18.0f)}) {
    engine::SceneObject& object = props::Prop(crates, "Crate", crate, wood, place).Owner();
    object.tag = tags::kObj;
    object.layer = engine::kIgnoreRaycastLayer;
    object.AddComponent<engine::BoxCollider>().size = glm::vec3(kCrateSize);
    auto& body = object.AddComponent<engine::RigidBody>();
    body.mass = kCrateMass;
    body.linearDamping = kCrateDamping;
  }
}

PoolManager& EffectPool(engine::Scene& scene, const char* name, glm::vec4 colour) {
  auto& pool = scene.CreateObject(name).AddComponent<PoolManager>();
  pool.objectTemplate = DeathEffectTemplate(scene, name, colour);
  return pool;
}

// Gate templates for the gate cards, three spawn points where those gates go, and the gates every
// level starts with.
void Gates(engine::Scene& scene, GameManager& battle) {
  battle.gate = GateTemplate(scene, true);
  battle.badGate = GateTemplate(scene, false);
  engine::SceneObject& spawners = scene.CreateObject("GateSpawners");
  for (const glm::vec3& place : kGateSpawnPoints) {
    engine::SceneObject& point = spawners.AddChild("GateSpawnPoint");
    point.localPosition = place;
    battle.gatesSpawner.push_back(point);
  }
  engine::SceneObject& gates = scene.CreateObject("Gates");
  Gate(gates, *battle.gate, {-3.0f, 0.0f, 9.0f}, 2);
  Gate(gates, *battle.badGate, {3.0f, 0.0f, 11.0f}, -3);
}

// The enemy director traces each wave's route in a line of its own.
void EnemyDirector(engine::Scene& scene, const BattleLabels& labels) {
  engine::SceneObject& director = scene.CreateObject("EnemyDraw");
  auto& trace = director.AddComponent<engine::PolylineRenderer>();
  trace.width = kTraceWidth;
  trace.color = look::kEnemyRed;
  auto& enemies = director.AddComponent<EnemyDraw>();
  enemies.drawWaitSec = kTraceWaitSec;
  enemies.drawFrequency = kWavePauseSec;
  enemies.textWaves = *labels.wave;
  enemies.UISlider = *labels.controls;
}

NinjaPoolManager& Pool(engine::Scene& scene, const char* name, bool isPlayer) {
  auto& pool = scene.CreateObject(name).AddComponent<NinjaPoolManager>();
  pool.isPlayer = isPlayer;
  pool.isEnemy = !isPlayer;
  return pool;
}

}  // namespace

void BuildBattleScene(engine::Scene& scene) {
  props::BattleCamera(scene);
  props::Sun(scene);
  Track(scene);
  const BattleLabels labels = BattleUi(scene);
  DrawingSurface(scene, *labels.slider);
  PushableObjects(scene);
  Hazards(scene);
  EffectPool(scene, tags::kPlayerEffects, {0.55f, 0.75f, 1.0f, 0.9f});
  EffectPool(scene, tags::kEnemyEffects, {1.0f, 0.55f, 0.3f, 0.9f});

  NinjaPoolManager& playerPool = Pool(scene, "NinjaPoolManager", true);
  playerPool.objectTemplate = PlayerSoldierTemplate(scene);
  NinjaPoolManager& enemyPool = Pool(scene, "NinjaEnemyPoolManager", false);
  enemyPool.Owner().localPosition = {0.0f, 0.0f, 34.0f};  // where bosses appear
  enemyPool.TextLife = BossLifeTemplate(scene);

  auto& battle = scene.CreateObject("GameManager").AddComponent<GameManager>();
  engine::SceneObject& levelsRoot = scene.CreateObject("Levels");
  for (int group = 0; group < kLevelGroupCount; ++group) {
    battle.levels.push_back(LevelGroup(levelsRoot, group));
    battle.enemyTemplates.push_back(EnemyTemplate(scene, group));
  }
  battle.moneyDisplay = {*labels.money};
  battle.gemDisplay = *labels.gems;
  battle.NinjaPoolManager = playerPool.Owner();
  battle.NinjaEnemyPoolManager = enemyPool.Owner();
  battle.waitSec = kSpawnWaitSec;
  battle.forceAmount = kPushForce;

  Gates(scene, battle);
  EnemyDirector(scene, labels);
}

}  // namespace content
