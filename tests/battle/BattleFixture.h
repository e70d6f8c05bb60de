// A small battle built by hand: the battle state with its two soldier pools and two effect pools,
// soldier templates, a camera looking straight down at a ground that fills the lower half of the
// view (the upper half shows nothing a ray can hit), the line drawer on that ground with its
// slider and labels, and coin and gem labels.
#pragma once

#include "battle/Draw.h"
#include "battle/DrawableObject.h"
#include "battle/Enemy.h"
#include "battle/GameManager.h"
#include "battle/NinjaPoolManager.h"
#include "battle/NumberToInstantiate.h"
#include "battle/Player.h"
#include "battle/PoolManager.h"
#include "battle/SoldierTags.h"
#include "engine/EngineFixture.h"
#include "engine/InputScript.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/WorldTextLabel.h"
#include "hud/RefreshCount.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace battle_test {

// Authored values of the battle state and the drawing surface; each test changes what it needs
// before StartBattle.
struct BattleSetup {
  float waitSec = 0.2f;
  float forceAmount = 50.0f;
  int drawingVariator = 1;
  bool unlimitedPlayer = false;
  bool unlimitedEnemy = false;
};

class BattleFixture : public engine_test::EngineFixture {
 protected:
  // Frames of 1/20 s, so that a wait of 0.2 s is four frames.
  static constexpr double kTick = 0.05;
  static constexpr float kGroundTop = 0.5f;
  static constexpr float kCameraHeight = 10.5f;
  // Where the enemy pool stands: bosses appear there.
  static constexpr glm::vec3 kEnemyPoolPlace{0.0f, 0.0f, 30.0f};
  // A pixel of the view over the ground; the upper half of the view is over nothing.
  static constexpr glm::vec2 kOnGround{60.0f, 200.0f};

  BattleSetup setup;

  // Builds and loads the scene, writes the soldier cap (when given) and runs the first frame, in
  // which the pools read the cap and build their objects.
  // Whatever a test adds to the scene after the battle's own pieces.
  std::function<void(engine::Scene&)> buildMore;

  void StartBattle(std::optional<int> cap = std::nullopt) {
    buildFirst = [this](engine::Scene& scene) {
      Build(scene);
      if (buildMore) buildMore(scene);
    };
    Start();
    if (cap) Game().Prefs().SetInt("NbMaxSoldiers", *cap);
    Tick();
  }

  void Tick(int frames = 1) { Step(frames, kTick); }
  double Now() { return Game().GetClock().time; }

  GameManager& Battle() { return *battle_; }
  NinjaPoolManager& PlayerPool() { return *playerPool_; }
  NinjaPoolManager& EnemyPool() { return *enemyPool_; }
  PoolManager& PlayerEffects() { return *playerEffects_; }
  PoolManager& EnemyEffects() { return *enemyEffects_; }
  DrawableObject& Surface() { return *drawable_; }
  engine::PolylineRenderer& Line() { return *line_; }
  engine::Slider& SliderBar() { return *slider_; }
  engine::TextLabel& CountLabel() { return *countLabel_; }
  engine::TextLabel& CapLabel() { return *capLabel_; }
  std::vector<engine::TextLabel*> MoneyLabels() { return {coinsTop_.Get(), coinsShop_.Get()}; }
  engine::TextLabel& GemLabel() { return *gemLabel_; }
  engine::SceneObject& EnemyTemplate() { return *enemyTemplate_; }

  static Player& PlayerOf(engine::SceneObject& soldier) { return *soldier.GetComponent<Player>(); }
  static Enemy& EnemyOf(engine::SceneObject& soldier) { return *soldier.GetComponent<Enemy>(); }

  // The pool's soldiers that are active in the scene, in pool order.
  static std::vector<engine::SceneObject*> Live(const NinjaPoolManager& pool) {
    std::vector<engine::SceneObject*> live;
    for (const auto& soldier : pool.objectPool) {
      if (soldier && soldier->ActiveInScene()) live.push_back(soldier.Get());
    }
    return live;
  }

  // The effects of the pool that are showing, in pool order.
  static std::vector<engine::SceneObject*> Showing(const PoolManager& pool) {
    std::vector<engine::SceneObject*> showing;
    for (const auto& effect : pool.objectPool) {
      if (effect && effect->ActiveInScene()) showing.push_back(effect.Get());
    }
    return showing;
  }

  // Places `count` soldiers of the player's side at once and returns them in placement order.
  std::vector<engine::SceneObject*> SpawnPlayers(int count) {
    std::vector<engine::SceneObject*> placed;
    for (int i = 0; i < count; ++i) {
      placed.push_back(&PlayerPool().SpawnSoldier({static_cast<float>(i), kGroundTop, 0.0f}));
    }
    return placed;
  }

  std::vector<engine::SceneObject*> SpawnEnemies(int count) {
    std::vector<engine::SceneObject*> placed;
    for (int i = 0; i < count; ++i) {
      placed.push_back(&EnemyPool().SpawnSoldier({static_cast<float>(i), 0.0f, 20.0f}));
    }
    return placed;
  }

  // Runs a script of pointer events from the next frame on.
  void Play(const std::string& script) {
    std::string error;
    auto parsed = engine::InputScript::Parse(script, error);
    ASSERT_TRUE(parsed) << error;
    Game().SetInputScript(std::move(*parsed));
  }

  // A press at `start`, `drags` moves of 20 pixels to the right, one per frame, and (unless
  // told otherwise) a release where the last move ended; the frames are run.
  void Stroke(glm::vec2 start, int drags, bool release = true) {
    const long first = Frame() + 1;
    std::string script = "[" + Event(first, "down", start);
    glm::vec2 at = start;
    for (int i = 1; i <= drags; ++i) {
      at.x += DragStep();
      script += "," + Event(first + i, "move", at);
    }
    if (release) script += "," + Event(first + drags + 1, "up", at);
    script += "]";
    Play(script);
    Tick(drags + (release ? 2 : 1));
  }

  // How far the pointer moves for one drag event.
  float DragStep() { return engine::PointerEvents::kDragStep * Game().GetViewport().size.y; }

  // A release of the finger held since the last stroke, in the next frame.
  void Release() {
    Play("[" + Event(Frame() + 1, "up", Game().Pointer().position) + "]");
    Tick();
  }

 private:
  static std::string Event(long frame, const char* kind, glm::vec2 at) {
    return "{\"frame\": " + std::to_string(frame) + ", \"" + kind + "\": [" + std::to_string(at.x) +
           ", " + std::to_string(at.y) + "], \"touch\": true}";
  }

  static engine::SceneObject& Part(engine::SceneObject& parent, const char* name) {
    engine::SceneObject& part = parent.AddChild(name);
    part.SetActive(false);
    return part;
  }

  // Soldiers stand on the ignore-ray-cast layer, so that the line's ray reaches the ground.
  static engine::SceneObject& Soldier(engine::Scene& scene, const char* name, const char* tag) {
    engine::SceneObject& soldier = scene.CreateTemplate(name);
    soldier.tag = tag;
    soldier.layer = engine::kIgnoreRaycastLayer;
    auto& body = soldier.AddComponent<engine::CapsuleCollider>();
    body.radius = 0.35f;
    body.height = 1.0f;
    body.center = {0.0f, 0.5f, 0.0f};
    return soldier;
  }

  void Build(engine::Scene& scene) {
    engine::SceneObject& camera = scene.CreateObject("Main Camera");
    camera.localPosition = {0.0f, kCameraHeight, 0.0f};
    camera.SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down; the top of the view is +z
    camera.AddComponent<engine::Camera>();

    engine::SceneObject& player = Soldier(scene, "PlayerSoldier", tags::kPlayer);
    auto& playerPart = player.AddComponent<Player>();
    playerPart.splash = Part(player, "Splash");
    playerPart.halo = Part(player, "Halo");
    playerPart.weaponThrower = Part(player, "WeaponThrower");

    // Enemies stand still unless a test lets them walk, so that placements can be read back.
    engine::SceneObject& enemy = Soldier(scene, "EnemySoldier", tags::kEnemy);
    auto& enemyPart = enemy.AddComponent<Enemy>();
    enemyPart.canMove = false;
    enemyPart.splash = Part(enemy, "Splash");
    enemyTemplate_ = enemy;

    engine::SceneObject& lifeLabel = scene.CreateTemplate("BossLife");
    lifeLabel.AddChild("Text").AddComponent<engine::WorldTextLabel>();

    playerEffects_ = &EffectPool(scene, tags::kPlayerEffects);
    enemyEffects_ = &EffectPool(scene, tags::kEnemyEffects);

    auto& playerPool = scene.CreateObject("NinjaPoolManager").AddComponent<NinjaPoolManager>();
    playerPool.isPlayer = true;
    playerPool.objectTemplate = player;
    playerPool_ = playerPool;
    engine::SceneObject& enemyPoolObject = scene.CreateObject("NinjaEnemyPoolManager");
    enemyPoolObject.localPosition = kEnemyPoolPlace;
    auto& enemyPool = enemyPoolObject.AddComponent<NinjaPoolManager>();
    enemyPool.isEnemy = true;
    enemyPool.objectTemplate = enemy;
    enemyPool.TextLife = lifeLabel;
    enemyPool_ = enemyPool;

    coinsTop_ = scene.CreateObject("Coins").AddComponent<engine::TextLabel>();
    coinsShop_ = scene.CreateObject("CoinsAgain").AddComponent<engine::TextLabel>();
    gemLabel_ = scene.CreateObject("Gems").AddComponent<engine::TextLabel>();

    auto& battle = scene.CreateObject("GameManager").AddComponent<GameManager>();
    battle.NinjaPoolManager = playerPool.Owner();
    battle.NinjaEnemyPoolManager = enemyPoolObject;
    battle.waitSec = setup.waitSec;
    battle.forceAmount = setup.forceAmount;
    battle.isUnlimitedModePlayerON = setup.unlimitedPlayer;
    battle.isUnlimitedModeEnemyON = setup.unlimitedEnemy;
    battle.moneyDisplay = {coinsTop_, coinsShop_};
    battle.gemDisplay = gemLabel_;
    battle_ = battle;

    auto& line = scene.CreateObject("PlayerLine").AddComponent<engine::PolylineRenderer>();
    line_ = line;
    auto& draw = line.Owner().AddComponent<Draw>();
    slider_ = scene.CreateObject("Slider").AddComponent<engine::Slider>();

    // Covers the lower half of the view: z from -12 to 0, top at kGroundTop.
    engine::SceneObject& ground = scene.CreateObject("Ground");
    ground.localPosition = {0.0f, kGroundTop - 0.5f, -6.0f};
    ground.AddComponent<engine::BoxCollider>().size = {20.0f, 1.0f, 12.0f};
    auto& drawable = ground.AddComponent<DrawableObject>();
    drawable._draw = draw;
    drawable.timeSlider = *slider_;
    drawable.drawingVariator = setup.drawingVariator;
    drawable_ = drawable;
    drawable.ListenTo(ground.AddComponent<engine::PointerEventTrigger>());

    auto& count = scene.CreateObject("Count").AddComponent<engine::TextLabel>();
    count.Owner().AddComponent<NumberToInstantiate>();
    countLabel_ = count;
    auto& cap = scene.CreateObject("Cap").AddComponent<engine::TextLabel>();
    cap.Owner().AddComponent<RefreshCount>();
    capLabel_ = cap;
  }

  static PoolManager& EffectPool(engine::Scene& scene, const char* name) {
    engine::SceneObject& effect = scene.CreateTemplate(std::string(name) + "Effect");
    effect.AddChild("Puff");
    auto& pool = scene.CreateObject(name).AddComponent<PoolManager>();
    pool.objectTemplate = effect;
    return pool;
  }

  engine::Ref<GameManager> battle_;
  engine::Ref<NinjaPoolManager> playerPool_;
  engine::Ref<NinjaPoolManager> enemyPool_;
  engine::Ref<PoolManager> playerEffects_;
  engine::Ref<PoolManager> enemyEffects_;
  engine::Ref<DrawableObject> drawable_;
  engine::Ref<engine::PolylineRenderer> line_;
  engine::Ref<engine::Slider> slider_;
  engine::Ref<engine::TextLabel> countLabel_;
  engine::Ref<engine::TextLabel> capLabel_;
  engine::Ref<engine::TextLabel> coinsTop_;
  engine::Ref<engine::TextLabel> coinsShop_;
  engine::Ref<engine::TextLabel> gemLabel_;
  engine::Ref<engine::SceneObject> enemyTemplate_;
};

}  // namespace battle_test
