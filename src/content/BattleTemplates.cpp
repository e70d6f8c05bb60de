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
#include "track/ThrowShuriken.h"

#include <string>

namespace content {
namespace {

constexpr float kSoldierScale = 0.9f;
constexpr float kSoldierRadius = 0.35f;
constexpr float kSoldierHeight = 1.0f;
constexpr float kEnemySpeed = 1.6f;
constexpr float kSoldierSpeed = 2.0f;

constexpr glm::vec4 kSteel{0.86f, 0.9f, 1.0f, 1.0f};
// Where stars are thrown from, in the soldier's space, and where the held one shows above that.
constexpr glm::vec3 kHand{0.36f, 0.5f, 0.18f};
constexpr glm::vec3 kHeldAboveHand{-0.05f, 0.55f, -0.15f};
constexpr glm::vec3 kFacingTheCamera{-(90.0f - props::kBattleCameraTilt), 0.0f, 0.0f};
constexpr float kStarRadius = 0.28f;
constexpr float kThrownStarScale = 1.2f;  // thrown stars are drawn larger, so a throw reads
constexpr float kSpinSeconds = 0.25f;     // per turn
constexpr float kWhooshVolume = 0.2f;     // soft: a whole army throws at once

// The colour of each level group's enemies, so that the three groups look different.
constexpr glm::vec4 kEnemyColours[] = {
    look::kEnemyRed, {0.6f, 0.25f, 0.85f, 1.0f}, {0.22f, 0.22f, 0.28f, 1.0f}};

struct SoldierParts {
  engine::SceneObject* root;
  engine::SceneObject* body;
  engine::SceneObject* splash;
};

// Everything seen of a soldier hangs under its first child, the body, so that a pipe hiding the
// body while it carries the soldier hides all of it: its halo and its weapon too, which would
// otherwise float along the pipe's route and throw from inside it.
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
  engine::SceneObject& body = soldier.AddChild("Body");
  props::Prop(body, "Figure", procedural::SoldierFigure(), props::Flat(name, colour), {});
  engine::SceneObject& splash =
      props::Prop(body, "Splash", procedural::Cylinder(0.55f, 0.02f, 12),
                  props::Flat("splash", {1.0f, 1.0f, 1.0f, 0.55f}), {0.0f, 0.02f, 0.0f})
          .Owner();
  splash.SetActive(false);
  return {&soldier, &body, &splash};
}

// The spin of a thrown star: whole turns about its axis, over and over.
engine::AnimationClipHandle Spin() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "shuriken spin";
  clip->duration = kSpinSeconds;
  clip->loop = true;
  clip->Track("", engine::AnimatedProperty::LocalEulerAngles)
      .Key(0.0f, glm::vec3(0.0f))
      .Key(kSpinSeconds, glm::vec3(0.0f, 360.0f, 0.0f));
  return clip;
}

// The arrow bonus: a star held up over the soldier's right shoulder, and the one it throws from
// its hand. The thrower itself is not turned, since its throws fly along its own forward; only the
// held star leans back to face the battle camera. The thrown star's trigger sits on its spinning
// child, so that an enemy it hits hides the whole star.
engine::SceneObject& WeaponThrower(engine::SceneObject& body) {
  const engine::MeshHandle star = procedural::Star(4, kStarRadius, kStarRadius * 0.35f, 0.06f);
  const engine::MaterialHandle steel = props::Flat("shuriken", kSteel);
  engine::SceneObject& thrower = body.AddChild("WeaponThrower");
  thrower.localPosition = kHand;
  engine::SceneObject& held = props::Prop(thrower, "Held", star, steel, kHeldAboveHand).Owner();
  held.SetEulerAngles(kFacingTheCamera);
  engine::SceneObject& shuriken = thrower.AddChild("Shuriken");
  engine::SceneObject& spin = props::Prop(shuriken, "Spin", star, steel, {}).Owner();
  spin.localScale = glm::vec3(kThrownStarScale);
  spin.tag = tags::kShuriken;
  spin.layer = engine::kIgnoreRaycastLayer;
  auto& edge = spin.AddComponent<engine::SphereCollider>();
  edge.isTrigger = true;
  edge.radius = kStarRadius;
  spin.AddComponent<engine::AnimationPlayer>().clip = Spin();

  thrower.AddComponent<ThrowShuriken>().shuriken = shuriken;
  auto& whoosh = thrower.AddComponent<engine::SoundSource>();
  whoosh.clip = procedural::Sweep(1400.0f, 500.0f, 0.2f, kWhooshVolume);
  thrower.SetActive(false);
  return thrower;
}

}  // namespace

engine::SceneObject& PlayerSoldierTemplate(engine::Scene& scene) {
  SoldierParts parts = Soldier(scene, "PlayerSoldier", tags::kPlayer, look::kPlayerBlue);
  engine::SceneObject& soldier = *parts.root;
  // The figure (the body's first child) wears the skins bought in the shop.
  Character(*parts.body->Child(0), look::kPlayerBlue);
  engine::SceneObject& halo =
      props::Prop(*parts.body, "Halo", procedural::Cylinder(0.3f, 0.05f, 12),
                  props::Flat("halo", look::kGold), {0.0f, 1.25f, 0.0f})
          .Owner();
  halo.SetActive(false);
  engine::SceneObject& thrower = WeaponThrower(*parts.body);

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
  // Large and gold, so that the boss's life reads from the player's end of the track.
  text.localPosition = {0.0f, 1.8f, 0.0f};
  auto& life = text.AddComponent<engine::WorldTextLabel>();
  life.size = 1.0f;
  life.color = look::kGold;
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
