// The battle scene: the track seen from the player's end, the battle state with the authored
// structure its level set-up relies on (three level groups, each with its route paths and ten
// variant tracks; one enemy template per group; the two soldier pools), the enemy director with
// its card screen, the end of the track, and the battle's UI: coins at the top, the drawing
// controls at the bottom, the end screens over everything.
#include "battle/Draw.h"
#include "battle/DrawableObject.h"
#include "battle/EndGameCollider.h"
#include "battle/GameManager.h"
#include "battle/LeakerWatch.h"
#include "battle/NinjaPoolManager.h"
#include "battle/NumberToInstantiate.h"
#include "battle/PoolManager.h"
#include "battle/RefusedTrace.h"
#include "battle/SoldierTags.h"
#include "cards/AbilityReader.h"
#include "content/BattleFeedback.h"
#include "content/BattleScreens.h"
#include "content/BattleTemplates.h"
#include "content/BattleWorld.h"
#include "content/CardScreen.h"
#include "content/GameScenes.h"
#include "content/Hazards.h"
#include "content/LevelFile.h"
#include "content/Look.h"
#include "content/MusicPlayer.h"
#include "content/NewcomerHints.h"
#include "content/PausePopup.h"
#include "content/Props.h"
#include "content/TrackLayout.h"
#include "content/TrackPieces.h"
#include "content/Ui.h"
#include "content/procedural/Meshes.h"
#include "content/procedural/Music.h"
#include "content/procedural/Sounds.h"
#include "content/procedural/Sprites.h"
#include "enemy/EnemyDraw.h"
#include "enemy/WavePacing.h"
#include "engine/Prefs.h"
#include "engine/RoutePath.h"
#include "engine/World.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/ui/PointerEventTrigger.h"
#include "hud/RefreshCount.h"
#include "hud/SoldierBar.h"
#include "hud/WaveProgress.h"
#include "meta/ChangeScene.h"
#include "meta/ProgressKeys.h"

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
constexpr float kGroundSize = 200.0f;  // across the drawing surface
constexpr float kEdgeWidth = 0.4f;
constexpr float kSurfaceThickness = 0.1f;
constexpr float kLineWidth = 0.25f;
constexpr float kSoldierMargin = 0.5f;  // between a line and the track's edge or end
constexpr float kGrassBeforeTrack =
    20.0f;                              // of the ground before the track's end that takes a press
constexpr float kReachPastHalf = 4.0f;  // and past the player's half
constexpr int kLinePointsPerSoldier = 3;
const glm::vec4 kRefusedGrey{0.5f, 0.5f, 0.53f, 0.85f};
constexpr float kRefusedFadeSec = 0.6f;
constexpr float kKnockVolume = 0.3f;
constexpr float kTraceWidth = 0.3f;
constexpr float kTraceWaitSec = 0.05f;
constexpr glm::vec3 kGateSpawnPoints[] = {
    {0.0f, 0.0f, 6.0f}, {-3.0f, 0.0f, 14.0f}, {3.0f, 0.0f, 17.0f}};
constexpr float kEndVolumeDepth = 1.0f;
const glm::vec4 kBossSmokeColour{0.85f, 0.85f, 0.9f, 0.85f};
constexpr float kBossSmokeSec = 1.2f;
constexpr float kHalfBossSmokeSize = 3.0f;
constexpr float kFinalBossSmokeSize = 4.0f;
constexpr float kHudCoinsCatchUpSec = 0.6f;  // quick, to keep up with a wave's kills

// Level group layout: child 0 the path group, child 1 the scenery whose child 1 holds the
// variants, one per last digit of the level.
// The routes come from the group's level file and are raised half a unit, since enemies stand
// half a unit below the positions recorded along them.
engine::SceneObject& LevelGroup(engine::SceneObject& levelsRoot, int group,
                                const TrackTemplates& templates) {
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
    engine::SceneObject& track = variants.AddChild("Variant" + std::to_string(variant + 1));
    track.SetActive(false);
    if (static_cast<std::size_t>(variant) < layout.variants.size()) {
      BuildVariant(track, layout.variants[static_cast<std::size_t>(variant)], templates);
    }
  }
  return levelGroup;
}

// The track lies in the place of the level's group, which builds its surfaces in its own colours.
void Track(engine::Scene& scene, const engine::SceneObject& camera) {
  const int level = progress::kLevel.Read();
  BattleWorld(scene, GameManager::LevelGroupIndex(level),
              {kTrackWidth * 0.5f + kEdgeWidth, kEdgeWidth, kTrackStart, kEnemyHalfStart,
               kTrackStart + kTrackLength},
              *camera.GetComponent<engine::Camera>());
}

struct BattleLabels {
  engine::SceneObject* canvas;
  engine::TextLabel* money = nullptr;
  engine::Slider* slider = nullptr;
  engine::SceneObject* waveCounter = nullptr;
  engine::TextLabel* wave = nullptr;
  WaveProgress* waveProgress = nullptr;
  engine::SceneObject* controls = nullptr;
};

// The top row of the HUD, above the far end of the track: the wave counter on the left, the
// coins earned on the right. The camera keeps every route and boss below it.
constexpr float kTopRow = 0.955f;
constexpr glm::vec2 kTopRowPanel{420, 120};
// Between the two panels; 60 x 60 pixels at 540 x 960, a finger's width.
constexpr glm::vec2 kPauseButtonSize{120, 120};

engine::SpriteHandle HudPanel() {
  return procedural::RoundedRect(300, 60, 28.0f, look::kPanel,
                                 procedural::Border{3.0f, look::kPanelBorder});
}

// "WAVE 3/10" over a bar that fills as the schedule goes on.
void WaveCounter(engine::SceneObject& canvas, BattleLabels& labels) {
  engine::Image& waves =
      ui::Panel(canvas, "WaveCounter", {{0.23f, kTopRow}, kTopRowPanel}, HudPanel());
  engine::SceneObject& counter = waves.Owner();
  // The number ends where the total begins, so that they read as one "3/10".
  ui::Label(counter, "WaveCaption", "WAVE", {{0.24f, 0.6f}, {160, 70}}, look::kSmallLabelSize);
  labels.wave = &ui::Label(counter, "WaveNumber", "0", {{0.56f, 0.6f}, {110, 80}}, look::kLabelSize,
                           look::kGold);
  labels.wave->align = engine::TextAlign::Right;
  engine::TextLabel& total =
      ui::Label(counter, "WaveTotal", "/10", {{0.836f, 0.6f}, {110, 80}}, look::kLabelSize);
  total.align = engine::TextAlign::Left;
  auto& progress = counter.AddComponent<WaveProgress>();
  progress.total = total;
  progress.bar = ui::Bar(counter, "WaveBar", {{0.5f, 0.2f}, {360, 16}});
  labels.waveProgress = &progress;
  labels.waveCounter = &counter;
}

// The drawing controls at the bottom: "SOLDIERS" over a framed bar of the share of the soldier
// cap the line uses, "7/10" beside it. While a batch is being placed the bar's fill dims, the
// soldiers placed so far fill over it in the player's blue and an hourglass shows at its end.
constexpr glm::vec2 kControlsSize{900, 140};
constexpr float kBarLeft = 40.0f;  // canvas units from the panel's left edge
constexpr glm::vec2 kBarSize{620, 40};
constexpr float kBarMiddle = (kBarLeft + kBarSize.x * 0.5f) / kControlsSize.x;
constexpr float kBarRow = 0.36f;
constexpr float kCaptionRow = 0.76f;
// The frame round the bar and the bar's empty part stand out from the panel, so that the bar's
// end reads as its end, and a full bar as full.
constexpr float kBarFrameInset = 8.0f;
constexpr glm::vec4 kBarFrame{1.0f, 1.0f, 1.0f, 0.75f};
constexpr glm::vec4 kBarTrack{1.0f, 1.0f, 1.0f, 0.22f};
constexpr glm::vec4 kBarPlaced{0.45f, 0.7f, 1.0f, 1.0f};
constexpr glm::vec4 kBarDimmed{0.55f, 0.5f, 0.36f, 1.0f};
constexpr glm::vec4 kNothing{0.0f};
constexpr float kBusySignSize = 48.0f;

engine::SpriteHandle BarFrame(glm::vec2 size) {
  // Half the canvas size: about the window's pixels.
  return procedural::RoundedRect(static_cast<int>(size.x * 0.5f), static_cast<int>(size.y * 0.5f),
                                 6.0f, kNothing, procedural::Border{3.0f, kBarFrame});
}

void DrawingControls(engine::SceneObject& canvas, BattleLabels& labels) {
  engine::SceneObject& controls =
      ui::Panel(canvas, "DrawingControls", {{0.5f, 0.05f}, kControlsSize}, HudPanel()).Owner();
  engine::TextLabel& caption =
      ui::Label(controls, "Caption", "SOLDIERS", {{kBarMiddle, kCaptionRow}, {kBarSize.x, 50}},
                look::kSmallLabelSize);
  caption.align = engine::TextAlign::Left;
  engine::Image& busy = ui::Panel(controls, "Busy",
                                  {{kBarMiddle, kCaptionRow},
                                   glm::vec2(kBusySignSize),
                                   {(kBarSize.x - kBusySignSize) * 0.5f, 0.0f}},
                                  procedural::Hourglass(64, kBarPlaced));
  busy.SetEnabled(false);
  const glm::vec2 framed = kBarSize + 2.0f * kBarFrameInset;
  ui::Panel(controls, "SliderFrame", {{kBarMiddle, kBarRow}, framed}, BarFrame(framed));
  labels.slider = &ui::Bar(controls, "Slider", {{kBarMiddle, kBarRow}, kBarSize});
  labels.slider->backgroundColor = kBarTrack;
  engine::Slider& placed = ui::Bar(labels.slider->Owner(), "Placed", {{0.5f, 0.5f}, kBarSize});
  placed.backgroundColor = kNothing;
  placed.fillColor = kBarPlaced;
  auto& bar = controls.AddComponent<SoldierBar>();
  bar.line = *labels.slider;
  bar.placed = placed;
  bar.busySign = busy;
  bar.lineColor = labels.slider->fillColor;
  bar.busyLineColor = kBarDimmed;

  engine::TextLabel& count =
      ui::Label(controls, "Count", "0", {{0.8f, 0.5f}, {110, 90}}, look::kLabelSize);
  count.align = engine::TextAlign::Right;
  count.Owner().AddComponent<NumberToInstantiate>();
  engine::TextLabel& cap =
      ui::Label(controls, "Cap", "/10", {{0.94f, 0.5f}, {140, 90}}, look::kLabelSize);
  cap.align = engine::TextAlign::Left;
  cap.Owner().AddComponent<RefreshCount>();
  labels.controls = &controls;
}

BattleLabels BattleUi(engine::Scene& scene) {
  engine::SceneObject& canvas = ui::Canvas(scene, "Canvas");
  BattleLabels labels{&canvas};
  WaveCounter(canvas, labels);
  engine::SceneObject& coins =
      ui::Panel(canvas, "CoinsPanel", {{0.77f, kTopRow}, kTopRowPanel}, HudPanel()).Owner();
  labels.money = &ui::Balance(coins, "Coins", procedural::Coin(96), {{0.5f, 0.5f}, {340, 90}});
  DrawingControls(canvas, labels);
  ui::FrameRateLabel(scene, canvas);
  return labels;
}

// A stroke pressed while a batch is being placed leaves a grey trace that fades, with a knock.
RefusedTrace& RefusedStroke(engine::Scene& scene) {
  engine::SceneObject& trace = scene.CreateObject("RefusedTrace");
  engine::SceneObject& shown = trace.AddChild("Line");
  shown.SetActive(false);
  auto& line = shown.AddComponent<engine::PolylineRenderer>();
  line.width = kLineWidth;
  auto& refused = trace.AddComponent<RefusedTrace>();
  refused._line = line;
  refused.color = kRefusedGrey;
  refused.fadeSec = kRefusedFadeSec;
  auto& knock = trace.AddComponent<engine::SoundSource>();
  knock.clip = procedural::Knock(kKnockVolume);
  refused.sound = knock;
  return refused;
}

// The ground of the player's half that the line is drawn on, and the line itself.
void DrawingSurface(engine::Scene& scene, engine::Slider& slider) {
  auto& line = scene.CreateObject("PlayerLine").AddComponent<engine::PolylineRenderer>();
  line.width = kLineWidth;
  line.color = look::kLine;
  auto& draw = line.Owner().AddComponent<Draw>();
  // Soldiers stand inside the track's edges.
  const float halfWidth = kTrackWidth * 0.5f - kSoldierMargin;
  draw.groundMin = {-halfWidth, kTrackStart + kSoldierMargin};
  draw.groundMax = {halfWidth, kEnemyHalfStart};

  // The surface reaches over the grass beside the player's half, before its end and a little
  // past its far edge, so that a finger that starts or strays off it still draws, on the nearest
  // point of the player's half.
  engine::SceneObject& surface = scene.CreateObject("DrawingSurface");
  surface.layer = kDrawingSurfaceLayer;
  const float nearEdge = kTrackStart - kGrassBeforeTrack;
  const float depth = kEnemyHalfStart + kReachPastHalf - nearEdge;
  surface.localPosition = {0.0f, -kSurfaceThickness * 0.5f, nearEdge + depth * 0.5f};
  surface.AddComponent<engine::BoxCollider>().size = {kGroundSize, kSurfaceThickness, depth};
  auto& drawable = surface.AddComponent<DrawableObject>();
  drawable._draw = draw;
  drawable.timeSlider = slider;
  drawable.drawingVariator = kLinePointsPerSoldier;
  drawable.refusedTrace = RefusedStroke(scene);
  drawable.ListenTo(surface.AddComponent<engine::PointerEventTrigger>());
  for (int layer = 0; layer < engine::Physics::kLayerCount; ++layer) {
    if (layer != kDrawingSurfaceLayer)
      engine::Physics::IgnoreLayerCollision(kDrawingSurfaceLayer, layer);
  }
}

PoolManager& EffectPool(engine::Scene& scene, const char* name, glm::vec4 colour, bool dropsACoin) {
  auto& pool = scene.CreateObject(name).AddComponent<PoolManager>();
  pool.objectTemplate = DeathEffectTemplate(scene, name, colour, dropsACoin);
  return pool;
}

// Gate templates for the gate cards and the level layouts, and three spawn points where the gates
// of the cards go.
void Gates(engine::Scene& scene, GameManager& battle) {
  battle.gate = GateTemplate(scene, true);
  battle.badGate = GateTemplate(scene, false);
  engine::SceneObject& spawners = scene.CreateObject("GateSpawners");
  for (const glm::vec3& place : kGateSpawnPoints) {
    engine::SceneObject& point = spawners.AddChild("GateSpawnPoint");
    point.localPosition = place;
    battle.gatesSpawner.push_back(point);
  }
}

// Where the boss fell: a big puff, shown once by the schedule.
engine::SceneObject& BossSmoke(engine::Scene& scene, const char* name, float size) {
  engine::SceneObject& smoke = scene.CreateObject(name);
  Burst(smoke, name, kBossSmokeColour, size, kBossSmokeSec);
  smoke.SetActive(false);
  return smoke;
}

// The enemy director traces each wave's route in a line of its own, holds the card pauses and
// runs the battle's schedule: the waves, the bosses and their smoke, the win.
EnemyDraw& EnemyDirector(engine::Scene& scene, const BattleLabels& labels,
                         const EndScreens& screens, float wavePause) {
  engine::SceneObject& director = scene.CreateObject("EnemyDraw");
  auto& trace = director.AddComponent<engine::PolylineRenderer>();
  trace.width = kTraceWidth;
  trace.color = look::kEnemyRed;
  auto& enemies = director.AddComponent<EnemyDraw>();
  enemies.drawWaitSec = kTraceWaitSec;
  enemies.drawFrequency = wavePause;
  enemies.textWaves = *labels.wave;
  enemies.UISlider = *labels.controls;
  enemies.EndScreen = *screens.win;
  enemies.smokeHalfBoss = BossSmoke(scene, "HalfBossSmoke", kHalfBossSmokeSize);
  enemies.smokeBoss = BossSmoke(scene, "FinalBossSmoke", kFinalBossSmokeSize);
  const TutorialHints hints = BattleTutorialHints(*labels.canvas);
  enemies.toLockA = *hints.hand;
  enemies.toLockB = *hints.hint;
  enemies.toUnlock = *labels.waveCounter;
  labels.waveProgress->director = enemies;
  director.AddComponent<engine::SoundSource>().clip = procedural::Chime(660.0f, 0.8f);
  CardScreen(scene, enemies);
  return enemies;
}

// Across the player's end of the track: the first enemy in loses the battle.
void EndOfTrack(engine::Scene& scene, const EndScreens& screens, engine::SceneObject& controls) {
  engine::SceneObject& end = scene.CreateObject("EndOfTrack");
  end.localPosition = {0.0f, 0.5f, kTrackStart + kEndVolumeDepth * 0.5f};
  auto& volume = end.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = {kTrackWidth + 2.0f, 2.0f, kEndVolumeDepth};
  auto& loss = end.AddComponent<EndGameCollider>();
  loss.EndScreen = *screens.lose;
  loss.UISlider = controls;
}

NinjaPoolManager& Pool(engine::Scene& scene, const char* name, bool isPlayer) {
  auto& pool = scene.CreateObject(name).AddComponent<NinjaPoolManager>();
  pool.isPlayer = isPlayer;
  pool.isEnemy = !isPlayer;
  return pool;
}

// Made with the scene, before any soldier, so that it gathers the soldiers before they tick.
LeakerWatch& Leakers(engine::Scene& scene, NinjaPoolManager& playerPool) {
  auto& leakers = scene.CreateObject("LeakerWatch").AddComponent<LeakerWatch>();
  leakers.soldiers = playerPool;
  leakers.halfWidth = kTrackWidth * 0.5f;
  leakers.playerHalfEnd = kEnemyHalfStart;
  return leakers;
}

}  // namespace

void SoldierLayerRules() {
  for (const int side : {kPlayerSoldierLayer, kEnemySoldierLayer}) {
    engine::Physics::IgnoreLayerCollision(side, side);
    engine::Physics::IgnoreLayerInQueries(side);
  }
}

void BuildBattleScene(engine::Scene& scene) {
  progress::BoundAll(engine::Prefs());
  const engine::SceneObject& camera = props::BattleCamera(scene);
  props::Sun(scene);
  AddMusic(scene, procedural::BattleMusic(), procedural::BossMusic());
  Track(scene, camera);
  const BattleLabels labels = BattleUi(scene);
  DrawingSurface(scene, *labels.slider);
  SoldierLayerRules();
  EffectPool(scene, tags::kPlayerEffects, {0.55f, 0.75f, 1.0f, 0.9f}, false);
  EffectPool(scene, tags::kEnemyEffects, {1.0f, 0.55f, 0.3f, 0.9f}, true);

  NinjaPoolManager& playerPool = Pool(scene, "NinjaPoolManager", true);
  playerPool.objectTemplate = PlayerSoldierTemplate(scene);
  NinjaPoolManager& enemyPool = Pool(scene, "NinjaEnemyPoolManager", false);
  enemyPool.Owner().localPosition = {0.0f, 0.0f, 28.0f};  // where bosses appear, in sight
  enemyPool.TextLife = BossLifeTemplate(scene);
  CountingCoins(*labels.money, kHudCoinsCatchUpSec);
  DangerWarningOverlay(*labels.canvas, Leakers(scene, playerPool), kTrackStart);

  auto& battle = scene.CreateObject("GameManager").AddComponent<GameManager>();
  Gates(scene, battle);
  const TrackTemplates templates{battle.gate.Get(),        battle.badGate.Get(),
                                 &ObstacleTemplate(scene), &PipeTemplate(scene),
                                 &CrateTemplate(scene),    &ClonableTemplate(scene)};
  engine::SceneObject& levelsRoot = scene.CreateObject("Levels");
  const int level = progress::kLevel.Read();
  const int enemiesPerLine = GameManager::EnemiesPerLine(level, battle.baseRef);
  for (int group = 0; group < kLevelGroupCount; ++group) {
    battle.levels.push_back(LevelGroup(levelsRoot, group, templates));
    battle.enemyTemplates.push_back(EnemyTemplate(scene, group, EnemySpeed(enemiesPerLine)));
  }
  battle.moneyDisplay = {*labels.money};
  battle.NinjaPoolManager = playerPool.Owner();
  battle.NinjaEnemyPoolManager = enemyPool.Owner();
  battle.waitSec = kSpawnWaitSec;
  battle.forceAmount = kPushForce;
  // The survivors of a wave walk on when the next one comes, so that every wave has to be
  // fought and not just waited out.
  battle.isUnlimitedModeEnemyON = true;
  battle.abilityReader = scene.CreateObject("AbilityReader").AddComponent<AbilityReader>();

  auto& navigation = scene.CreateObject("Navigation").AddComponent<ChangeScene>();
  const EndScreens screens = BattleEndScreens(scene, navigation);
  battle.moneyDisplay.insert(battle.moneyDisplay.end(), screens.coins.begin(), screens.coins.end());
  battle.gemDisplay = *screens.gemsWon;
  EndOfTrack(scene, screens, *labels.controls);
  const EnemyDraw& enemies =
      EnemyDirector(scene, labels, screens, WavePause(level, enemiesPerLine));
  NewcomerHints(scene, enemies.AbilitiesScreen.Get(),
                {enemies.toLockB.Get(), screens.win, screens.lose});
  PauseButton(*labels.canvas, BattlePausePopup(scene, navigation),
              {{0.5f, kTopRow}, kPauseButtonSize});
}

}  // namespace content
