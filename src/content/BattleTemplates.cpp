#include "content/BattleTemplates.h"

#include "battle/Enemy.h"
#include "battle/Player.h"
#include "battle/SoldierTags.h"
#include "content/Character.h"
#include "content/Look.h"
#include "content/Props.h"
#include "content/procedural/Meshes.h"
#include "content/procedural/Sounds.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/ui/WorldTextLabel.h"

#include <string>

namespace content {
namespace {

constexpr float kSoldierScale = 0.9f;
constexpr float kSoldierRadius = 0.35f;
constexpr float kSoldierHeight = 1.0f;
constexpr float kEnemySpeed = 1.6f;
constexpr float kSoldierSpeed = 2.0f;

// The colour of each level group's enemies, so that the three groups look different.
constexpr glm::vec4 kEnemyColours[] = {
    look::kEnemyRed, {0.6f, 0.25f, 0.85f, 1.0f}, {0.22f, 0.22f, 0.28f, 1.0f}};

struct SoldierParts {
  engine::SceneObject* root;
  engine::SceneObject* splash;
};

// The body is the first child: a pipe hides it while it carries the soldier.
SoldierParts Soldier(engine::Scene& scene, const std::string& name, const char* tag,
                     glm::vec4 colour) {
  engine::SceneObject& soldier = scene.CreateTemplate(name);
  soldier.tag = tag;
  soldier.layer = engine::kIgnoreRaycastLayer;
  soldier.localScale = glm::vec3(kSoldierScale);
  auto& collider = soldier.AddComponent<engine::CapsuleCollider>();
  collider.radius = kSoldierRadius;
  collider.height = kSoldierHeight;
  collider.center = {0.0f, kSoldierHeight * 0.5f, 0.0f};
  props::Prop(soldier, "Body", procedural::SoldierFigure(), props::Flat(name, colour), {});
  engine::SceneObject& splash =
      props::Prop(soldier, "Splash", procedural::Cylinder(0.55f, 0.02f, 12),
                  props::Flat("splash", {1.0f, 1.0f, 1.0f, 0.55f}), {0.0f, 0.02f, 0.0f})
          .Owner();
  splash.SetActive(false);
  return {&soldier, &splash};
}

}  // namespace

engine::SceneObject& PlayerSoldierTemplate(engine::Scene& scene) {
  SoldierParts parts = Soldier(scene, "PlayerSoldier", tags::kPlayer, look::kPlayerBlue);
  engine::SceneObject& soldier = *parts.root;
  // The body (first child) wears the skins bought in the shop.
  Character(*soldier.Child(0), look::kPlayerBlue);
  engine::SceneObject& halo = props::Prop(soldier, "Halo", procedural::Cylinder(0.3f, 0.05f, 12),
                                          props::Flat("halo", look::kGold), {0.0f, 1.25f, 0.0f})
                                  .Owner();
  halo.SetActive(false);
  engine::SceneObject& thrower =
      props::Prop(soldier, "WeaponThrower", procedural::Cone(0.12f, 0.3f, 6),
                  props::Flat("weapon", {0.75f, 0.78f, 0.85f, 1.0f}), {0.35f, 0.6f, 0.2f})
          .Owner();
  thrower.SetActive(false);

  auto& player = soldier.AddComponent<Player>();
  // A gate's copies keep the speed of the pooled soldier they are made from; a fresh one runs as
  // a batch without boots does.
  player.speed = kSoldierSpeed;
  player.splash = *parts.splash;
  player.halo = halo;
  player.weaponThrower = thrower;
  return soldier;
}

engine::SceneObject& EnemyTemplate(engine::Scene& scene, int group) {
  SoldierParts parts =
      Soldier(scene, "Enemy" + std::to_string(group + 1), tags::kEnemy, kEnemyColours[group]);
  auto& enemy = parts.root->AddComponent<Enemy>();
  enemy.speed = kEnemySpeed;
  enemy.canMove = true;
  enemy.splash = *parts.splash;
  return *parts.root;
}

engine::SceneObject& BossLifeTemplate(engine::Scene& scene) {
  engine::SceneObject& label = scene.CreateTemplate("BossLife");
  engine::SceneObject& text = label.AddChild("Text");
  text.localPosition = {0.0f, 1.5f, 0.0f};
  auto& life = text.AddComponent<engine::WorldTextLabel>();
  life.size = 0.5f;
  life.color = look::kText;
  return label;
}

void Burst(engine::SceneObject& effect, const char* name, glm::vec4 colour, float size,
           float seconds) {
  props::Prop(effect, "Puff", procedural::Sphere(0.5f, 6, 8), props::Flat(name, colour), {});

  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = std::string(name) + " burst";
  clip->duration = seconds;
  clip->Track("Puff", engine::AnimatedProperty::LocalScale)
      .Key(0.0f, glm::vec3(0.2f * size))
      .Key(seconds, glm::vec3(1.3f * size));
  clip->Track("Puff", engine::AnimatedProperty::Color)
      .Key(0.0f, colour)
      .Key(seconds, glm::vec4(glm::vec3(colour), 0.0f));
  effect.AddComponent<engine::AnimationPlayer>().clip = std::move(clip);

  auto& thud = effect.AddComponent<engine::SoundSource>();
  thud.clip = procedural::NoiseBurst(0.18f * size, 2500.0f / size);
  thud.playOnEnable = true;
  thud.volume = 0.6f;
}

engine::SceneObject& DeathEffectTemplate(engine::Scene& scene, const char* name, glm::vec4 colour) {
  constexpr float kBurstSeconds = 0.45f;
  engine::SceneObject& effect = scene.CreateTemplate(name);
  Burst(effect, name, colour, 1.0f, kBurstSeconds);
  return effect;
}

}  // namespace content
