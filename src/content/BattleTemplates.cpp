#include "content/BattleTemplates.h"

#include "battle/Enemy.h"
#include "battle/Player.h"
#include "battle/SoldierTags.h"
#include "content/BlobShadow.h"
#include "content/Character.h"
#include "content/Look.h"
#include "content/NewcomerHints.h"
#include "content/PieceColours.h"
#include "content/Props.h"
#include "content/procedural/Meshes.h"
#include "content/procedural/Sounds.h"
#include "content/procedural/Sprites.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/AnimatedMeshRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSetRenderer.h"
#include "engine/ui/WorldTextLabel.h"
#include "hud/BossLifeBar.h"
#include "track/ThrowShuriken.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace content {
namespace {

constexpr float kSoldierScale = 0.9f;
constexpr float kSoldierRadius = 0.35f;
constexpr float kSoldierHeight = 1.0f;
constexpr float kSoldierSpeed = 2.0f;
// The figure is drawn larger than the collider it stands for, so that a soldier at the player's
// end of the track reads on a phone; only the look grows, and contacts stay the collider's.
constexpr float kLookScale = 1.4f;
// A dark line round every figure, in the figure's units, so that it stands out from any ground.
constexpr float kOutlineWidth = 0.04f;
constexpr glm::vec4 kOutline{0.06f, 0.05f, 0.09f, 1.0f};

constexpr glm::vec4 kSteel{0.86f, 0.9f, 1.0f, 1.0f};
// Where stars are thrown from, in the soldier's space, and where the held one shows above that.
constexpr glm::vec3 kHand{0.36f, 0.5f, 0.18f};
constexpr glm::vec3 kHeldAboveHand{-0.05f, 0.55f, -0.15f};
constexpr glm::vec3 kFacingTheCamera{-(90.0f - props::kBattleCameraTilt), 0.0f, 0.0f};
constexpr float kStarRadius = 0.28f;
// Thrown stars are drawn much larger than the one held, and glow, so that a throw reads at phone
// size; their reach stays a little over the held star's, so that a throw hits what it always did.
constexpr float kThrownStarRadius = 0.75f;
constexpr float kStarHitRadius = kStarRadius * 1.2f;
constexpr glm::vec4 kThrownStarColour{1.0f, 0.97f, 0.75f, 1.0f};
constexpr glm::vec4 kStarTrailColour{1.0f, 0.95f, 0.6f, 0.8f};
constexpr glm::vec3 kStarTrailSize{0.5f, 1.0f, 2.4f};  // a streak behind the star, on its path
constexpr float kSpinSeconds = 0.25f;                  // per turn
constexpr float kWhooshVolume = 0.2f;                  // soft: a whole army throws at once

// A soft dark disc under every figure, so that it stands on the ground and its depth reads.
constexpr float kShadowSize = 1.4f;
constexpr float kHaloHeight = 1.25f;  // over the figure's head, in the figure's units

// A boss's life over its head, in the boss's own units (a boss is a scaled-up soldier): the
// number, and a bar just under it, above the crown. The bar is far wider than the boss, so that
// even the half-way boss's, at the far end of the track, spans more than a quarter of the view.
constexpr float kBossLifeTextHeight = 2.15f * kLookScale;
constexpr float kBossLifeBarHeight = 1.55f * kLookScale;
constexpr glm::vec3 kBossBarSize{5.6f, 0.32f, 0.02f};
constexpr float kBossBarBorder = 0.1f;
constexpr glm::vec4 kBossBarFrame{0.08f, 0.06f, 0.1f, 1.0f};
constexpr glm::vec4 kBossBarTrail{1.0f, 0.95f, 0.8f, 1.0f};
constexpr glm::vec4 kBossBarFill{0.95f, 0.16f, 0.12f, 1.0f};
constexpr float kBossHitVolume = 0.5f;
constexpr std::uint32_t kBossHitSeed = 3;
constexpr glm::vec3 kBossChest{0.0f, 0.55f * kLookScale, 0.0f};
// What only a boss wears, over its level group's colour: dark armour on the shoulders and chest,
// ivory horns and a gold crown, so that its silhouette is no soldier's.
constexpr glm::vec4 kBossArmour{0.27f, 0.25f, 0.31f, 1.0f};
constexpr glm::vec4 kBossCape{0.55f, 0.04f, 0.08f, 1.0f};
constexpr float kHitFlashSize = 1.6f;
constexpr float kHitFlashSeconds = 0.18f;

// The mark of an enemy that no soldier stands in front of, in the enemy's own units: a ring on the
// ground round its feet and an arrow pointing down at its head, both glowing and larger than the
// enemy, so that they read from the player's end of the track on a phone.
constexpr glm::vec4 kLeakerRed{1.0f, 0.12f, 0.1f, 1.0f};
constexpr float kLeakerRingRadius = 0.95f;
constexpr float kLeakerRingGirth = 0.12f;   // the radius of its tube
constexpr float kLeakerRingHeight = 0.08f;  // its middle, over the shadow
constexpr int kLeakerRingSegments = 16;
constexpr float kLeakerArrowHeight = 1.3f * kLookScale;  // of its tip
constexpr float kLeakerArrowHead = 0.5f;                 // radius
constexpr glm::vec3 kLeakerArrowShaft{0.3f, 0.5f, 0.3f};

// The colour of each level group's enemies, so that the three groups look different; each stays
// far from every colour a player soldier's body can wear (its own blue and the shop's body pieces),
// so that the two sides read apart in a crowd.
constexpr glm::vec4 kEnemyColours[] = {
    look::kEnemyRed, {0.65f, 0.12f, 0.5f, 1.0f}, {0.22f, 0.22f, 0.28f, 1.0f}};

// Drawn in its own colour whatever the light, so that it glows; for effects and overlays.
engine::MaterialHandle Glow(const std::string& name, glm::vec4 colour,
                            engine::SpriteHandle texture = nullptr) {
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = colour;
  material->texture = std::move(texture);
  material->unlit = true;
  return material;
}

struct SoldierParts {
  engine::SceneObject* root;
  engine::SceneObject* body;
  engine::SceneObject* splash;
};

// One figure mesh for every fallen figure, so that they all draw in one batch, and for the enemies'
// figures to be made of.
const engine::MeshHandle& SharedSoldierFigure() {
  static const engine::MeshHandle figure = procedural::SoldierFigure();
  return figure;
}

const engine::MeshHandle& SharedSoldierOutline() {
  static const engine::MeshHandle outline = procedural::SoldierOutline(kOutlineWidth);
  return outline;
}

// A soldier's figure with its outline round it, as one mesh in the parts' own colours: a crowd
// of one template draws in a single instanced call.
engine::MeshHandle OutlinedFigure(const std::string& name,
                                  std::vector<procedural::MeshPart> parts) {
  parts.push_back({.mesh = SharedSoldierOutline(), .color = kOutline, .unlit = true});
  return procedural::Merge(name + " figure", parts);
}

// Everything seen of a soldier hangs under its first child, the body, so that a pipe hiding the
// body while it carries the soldier hides all of it: its halo and its weapon too, which would
// otherwise float along the pipe's route and throw from inside it. The body draws the figure (in
// its own colours, which a white material leaves as they are) and its shadow as one mesh set, so
// that a crowd's drawing reads one placement a soldier: the soldier's own, since the body never
// moves on it.
SoldierParts Soldier(engine::Scene& scene, const std::string& name, const char* tag, int layer,
                     engine::MeshHandle figureMesh) {
  engine::SceneObject& soldier = scene.CreateTemplate(name);
  soldier.tag = tag;
  soldier.layer = layer;
  soldier.localScale = glm::vec3(kSoldierScale);
  auto& collider = soldier.AddComponent<engine::CapsuleCollider>();
  collider.radius = kSoldierRadius;
  collider.height = kSoldierHeight;
  collider.center = {0.0f, kSoldierHeight * 0.5f, 0.0f};
  engine::SceneObject& body = soldier.AddChild("Body");
  auto look = std::make_shared<engine::MeshSet>();
  look->name = name + " look";
  const glm::mat4 drawnLarger = glm::scale(glm::mat4(1.0f), glm::vec3(kLookScale));
  look->parts = {{.mesh = std::move(figureMesh),
                  .material = props::Flat(name, glm::vec4(1.0f)),
                  .placement = drawnLarger},
                 BlobShadowPart(glm::vec2(kShadowSize * kLookScale), drawnLarger)};
  auto& drawn = body.AddComponent<engine::MeshSetRenderer>();
  drawn.set = std::move(look);
  drawn.keptLevels = 1;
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
// child, so that an enemy it hits hides the whole star. The held star is drawn by the thrower and
// the trail by the thrown star, each placed in its mesh, so that a soldier carries two objects
// fewer.
engine::SceneObject& WeaponThrower(engine::SceneObject& body) {
  const engine::MeshHandle star = procedural::Star(4, kStarRadius, kStarRadius * 0.35f, 0.06f);
  engine::SceneObject& thrower = body.AddChild("WeaponThrower");
  thrower.localPosition = kHand;
  // Held where it sits on the figure, which is drawn larger than the soldier's own space.
  const glm::vec3 heldAt = (kHand + kHeldAboveHand) * kLookScale - kHand;
  const glm::mat4 held = glm::translate(glm::mat4(1.0f), heldAt) *
                         glm::mat4_cast(engine::RotationFromEulerDegrees(kFacingTheCamera));
  auto& heldStar = thrower.AddComponent<engine::MeshRenderer>();
  heldStar.mesh = procedural::Merge("held shuriken", {{star, held}});
  heldStar.material = props::Flat("shuriken", kSteel);
  engine::SceneObject& shuriken = thrower.AddChild("Shuriken");
  engine::SceneObject& spin =
      props::Prop(shuriken, "Spin",
                  procedural::Star(4, kThrownStarRadius, kThrownStarRadius * 0.35f, 0.08f),
                  Glow("thrown shuriken", kThrownStarColour), {})
          .Owner();
  spin.tag = tags::kShuriken;
  spin.layer = engine::kIgnoreRaycastLayer;
  auto& edge = spin.AddComponent<engine::SphereCollider>();
  edge.isTrigger = true;
  edge.radius = kStarHitRadius;
  const glm::mat4 behind = glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -kStarTrailSize.z * 0.5f}) *
                           glm::scale(glm::mat4(1.0f), kStarTrailSize);
  auto& trail = shuriken.AddComponent<engine::MeshRenderer>();
  trail.mesh = procedural::Merge("shuriken trail", {{procedural::Plane(1.0f, 1.0f), behind}});
  trail.material =
      Glow("shuriken trail", kStarTrailColour,
           procedural::VerticalGradient(4, 32, glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)));
  spin.AddComponent<engine::AnimationPlayer>().clip = Spin();

  thrower.AddComponent<ThrowShuriken>().shuriken = shuriken;
  auto& whoosh = thrower.AddComponent<engine::SoundSource>();
  whoosh.clip = procedural::Sweep(1400.0f, 500.0f, 0.2f, kWhooshVolume);
  TeachOnce(thrower, Hint::Thrower);  // at the hand, under the star it holds
  thrower.SetActive(false);
  return thrower;
}

}  // namespace

engine::SceneObject& PlayerSoldierTemplate(engine::Scene& scene) {
  // The figure wears the skins worn in the shop, read as the battle is built: they cannot change
  // during it.
  const std::string name = "PlayerSoldier";
  SoldierParts parts =
      Soldier(scene, name, tags::kPlayer, kPlayerSoldierLayer,
              OutlinedFigure(name, DressedFigureParts(look::kPlayerBlue, WornOutfit())));
  engine::SceneObject& soldier = *parts.root;
  engine::SceneObject& halo =
      props::Prop(*parts.body, "Halo", procedural::Cylinder(0.3f, 0.05f, 12),
                  props::Flat("halo", look::kGold), {0.0f, kHaloHeight * kLookScale, 0.0f})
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

namespace {

// One mesh for the whole mark, so that showing or hiding it switches a single object.
engine::MeshHandle LeakerMark() {
  std::vector<glm::vec3> ring;
  for (int i = 0; i <= kLeakerRingSegments; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kLeakerRingSegments;
    ring.push_back({std::cos(angle) * kLeakerRingRadius, kLeakerRingHeight,
                    std::sin(angle) * kLeakerRingRadius});
  }
  const float headHeight = kLeakerArrowHead * 1.6f;
  const glm::mat4 head =
      glm::translate(glm::mat4(1.0f), {0.0f, kLeakerArrowHeight + headHeight * 0.5f, 0.0f}) *
      glm::rotate(glm::mat4(1.0f), glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::mat4 shaft = glm::translate(
      glm::mat4(1.0f), {0.0f, kLeakerArrowHeight + headHeight + kLeakerArrowShaft.y * 0.5f, 0.0f});
  return procedural::Merge("leaker mark",
                           {{procedural::Tube(ring, kLeakerRingGirth, 6), glm::mat4(1.0f)},
                            {procedural::Cone(kLeakerArrowHead, headHeight, 8), head},
                            {procedural::Box(kLeakerArrowShaft), shaft}});
}

// Hidden until the enemy's frame finds it a leaker (Enemy::MarkIfLeaking).
engine::SceneObject& LeakerMarker(engine::SceneObject& enemy) {
  engine::SceneObject& marker = enemy.AddChild("LeakerMarker");
  auto& mark = marker.AddComponent<engine::MeshRenderer>();
  mark.mesh = LeakerMark();
  mark.material = Glow("leaker mark", kLeakerRed);
  TeachOnce(marker, Hint::Leaker);
  marker.SetActive(false);
  return marker;
}

}  // namespace

engine::SceneObject& EnemyTemplate(engine::Scene& scene, int group, float speed) {
  const std::string name = "Enemy" + std::to_string(group + 1);
  SoldierParts parts = Soldier(
      scene, name, tags::kEnemy, kEnemySoldierLayer,
      OutlinedFigure(name, {{.mesh = SharedSoldierFigure(), .color = kEnemyColours[group]}}));
  auto& enemy = parts.root->AddComponent<Enemy>();
  enemy.speed = speed;
  enemy.canMove = true;
  enemy.splash = *parts.splash;
  enemy.leakerMarker = LeakerMarker(*parts.root);
  return *parts.root;
}

namespace {

// A burst's parts, as shares of its `size` (1 for a soldier) and of its length.
constexpr float kBurstSeconds = 0.6f;
constexpr float kFlashSize = 3.0f;
constexpr float kFlashShare = 0.3f;  // of the burst's time: a blink, then the puff and ring
constexpr float kPuffSize = 2.2f;
constexpr float kRingSize = 5.0f;
constexpr float kSparkReach = 3.2f;
constexpr float kSparkShare = 0.8f;
constexpr int kSparkCount = 8;
constexpr glm::vec3 kSparkSize{0.07f, 0.07f, 0.07f};
constexpr glm::vec4 kFlashWhite{1.0f, 1.0f, 0.92f, 1.0f};
constexpr float kSparkWhiteness = 0.6f;  // sparks are a light tint of the burst's colour
constexpr glm::vec4 kFading{1.0f, 1.0f, 1.0f, 0.95f};
constexpr glm::vec4 kFaded{1.0f, 1.0f, 1.0f, 0.0f};
// A burst shows one unit above the feet of the soldier it stands for; its ring lies on the ground.
constexpr float kGroundBelowBurst = -0.95f;
constexpr float kSparkTurn = 90.0f;  // degrees the sparks turn as they fly, so they read as moving
// A fallen soldier's figure tips over backwards and sinks before it bursts.
constexpr float kFallSeconds = 0.25f;
constexpr float kFallTilt = -80.0f;  // degrees about its sideways axis
constexpr float kFallSink = 0.35f;

// The coin a fallen enemy drops: it pops up out of the burst and fades there.
constexpr float kCoinSize = 1.1f;
constexpr float kCoinRise = 2.6f;
constexpr float kCoinSeconds = 0.8f;
constexpr float kCoinRiseShare = 0.6f;  // of its time; it fades for the rest
// Short of opaque, so the picture's transparent corners blend away.
constexpr glm::vec4 kCoinShown{1.0f, 1.0f, 1.0f, 0.99f};

// Sparks flung out on a slanted ring; they fly as the part they sit on grows. They are one mesh
// on that part, so that a crowd's bursts each draw one instance of sparks instead of eight.
void Sparks(engine::MeshAnimation& burst, int sparks, const std::string& name, glm::vec4 colour) {
  const engine::MeshHandle chip = procedural::Box(kSparkSize);
  std::vector<procedural::MeshPart> chips;
  for (int spark = 0; spark < kSparkCount; ++spark) {
    const float angle = glm::two_pi<float>() * static_cast<float>(spark) / kSparkCount;
    const float lift = spark % 2 == 0 ? 0.35f : -0.1f;
    const glm::vec3 at{std::cos(angle) * 0.5f, lift, std::sin(angle) * 0.5f};
    const glm::quat turn = engine::RotationFromEulerDegrees({glm::degrees(angle), 45.0f, 30.0f});
    chips.push_back(
        {.mesh = chip, .transform = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(turn)});
  }
  burst.AddPart(
      {.mesh = procedural::Merge(name + " sparks", chips),
       .material =
           Glow(name + " spark",
                glm::vec4(glm::mix(glm::vec3(colour), glm::vec3(1.0f), kSparkWhiteness), 1.0f)),
       .parent = sparks});
}

// A part that grows from `from` to `to` times the burst's size while it fades out.
// `Keys` is a clip's track or a mesh animation's keys.
template <class Keys>
void GrowAndFade(Keys&& scale, Keys&& colour, float from, float to, float seconds,
                 float start = 0.0f) {
  scale.Key(start, glm::vec3(from)).Key(start + seconds, glm::vec3(to));
  colour.Key(start, kFading).Key(start + seconds, kFaded);
}

// Hidden until `start`, so that a burst can follow the fall of the figure it stands for.
engine::MeshAnimation::Keys ShownFrom(engine::MeshAnimation& burst, int part, float start) {
  engine::MeshAnimation::Keys shown = burst.Track(part, engine::AnimatedProperty::Active);
  if (start > 0.0f) shown.Key(0.0f, 0.0f);
  shown.Key(start, 1.0f);
  return shown;
}

void GrowAndFade(engine::MeshAnimation& burst, int part, float from, float to, float seconds,
                 float start) {
  ShownFrom(burst, part, start);
  GrowAndFade(burst.Track(part, engine::AnimatedProperty::LocalScale),
              burst.Track(part, engine::AnimatedProperty::Color), from, to, seconds, start);
}

// The burst's parts and their keys, from `start` on; the caller may still add to it.
std::shared_ptr<engine::MeshAnimation> BurstAnimation(const std::string& name, glm::vec4 colour,
                                                      float size, float seconds,
                                                      float start = 0.0f) {
  auto burst = std::make_shared<engine::MeshAnimation>();
  burst->name = name + " burst";
  const engine::MeshHandle sphere = procedural::Sphere(0.5f, 6, 8);
  const int puff = burst->AddPart({.mesh = sphere, .material = props::Flat(name, colour)});
  const int flash =
      burst->AddPart({.mesh = sphere, .material = Glow(name + " flash", kFlashWhite)});
  const int ring =
      burst->AddPart({.mesh = procedural::Plane(1.0f, 1.0f),
                      .material = Glow(name + " ring", glm::vec4(glm::vec3(colour), 1.0f),
                                       procedural::Ring(128, 18.0f, glm::vec4(1.0f))),
                      .position = {0.0f, kGroundBelowBurst, 0.0f}});
  const int sparks = burst->AddPart({});
  Sparks(*burst, sparks, name, colour);

  GrowAndFade(*burst, flash, 0.6f * size, kFlashSize * size, seconds * kFlashShare, start);
  GrowAndFade(*burst, puff, 0.3f * size, kPuffSize * size, seconds, start);
  GrowAndFade(*burst, ring, 0.5f * size, kRingSize * size, seconds, start);
  const float sparkEnd = start + seconds * kSparkShare;
  burst->Track(sparks, engine::AnimatedProperty::LocalScale)
      .Key(start, glm::vec3(0.5f * size))
      .Key(sparkEnd, glm::vec3(kSparkReach * size));
  burst->Track(sparks, engine::AnimatedProperty::LocalEulerAngles)
      .Key(start, glm::vec3(0.0f))
      .Key(sparkEnd, glm::vec3(0.0f, kSparkTurn, 0.0f));
  ShownFrom(*burst, sparks, start).Key(sparkEnd, 0.0f);
  return burst;
}

// The figure of the soldier that fell, drawn where it stood as it tips over and sinks into the
// ground; the pooled soldier itself is switched off the moment it dies.
void FallingFigure(engine::MeshAnimation& burst, const std::string& name, glm::vec4 colour) {
  const glm::vec3 feet{0.0f, kGroundBelowBurst, 0.0f};
  const int figure =
      burst.AddPart({.mesh = SharedSoldierFigure(),
                     .material = props::Flat(name + " fallen", glm::vec4(glm::vec3(colour), 1.0f)),
                     .position = feet,
                     .scale = glm::vec3(kSoldierScale * kLookScale)});
  burst.Track(figure, engine::AnimatedProperty::LocalEulerAngles)
      .Key(0.0f, glm::vec3(0.0f))
      .Key(kFallSeconds, glm::vec3(kFallTilt, 0.0f, 0.0f));
  burst.Track(figure, engine::AnimatedProperty::LocalPosition)
      .Key(0.0f, feet)
      .Key(kFallSeconds, feet - glm::vec3(0.0f, kFallSink, 0.0f));
  burst.Track(figure, engine::AnimatedProperty::Active).Key(0.0f, 1.0f).Key(kFallSeconds, 0.0f);
}

// The coin a fallen enemy drops, among the burst's parts, from `start` on.
void DroppedCoin(engine::MeshAnimation& burst, const std::string& name, float start) {
  const int coin =
      burst.AddPart({.mesh = procedural::Plane(kCoinSize, kCoinSize),
                     .material = Glow(name + " coin", kCoinShown, procedural::Coin(96)),
                     .eulerAngles = kFacingTheCamera});
  const float risen = start + kCoinSeconds * kCoinRiseShare;
  const float gone = start + kCoinSeconds;
  burst.Track(coin, engine::AnimatedProperty::LocalPosition)
      .Key(start, glm::vec3(0.0f, 0.3f, 0.0f))
      .Key(risen, glm::vec3(0.0f, kCoinRise, 0.0f));
  burst.Track(coin, engine::AnimatedProperty::Color)
      .Key(risen, kCoinShown)
      .Key(gone, glm::vec4(glm::vec3(kCoinShown), 0.0f));
  ShownFrom(burst, coin, start).Key(gone, 0.0f);
}

// The burst drawn on `effect` as it is shown, with its thud.
void AddBurst(engine::SceneObject& effect, std::shared_ptr<engine::MeshAnimation> burst,
              float size) {
  effect.AddComponent<engine::AnimatedMeshRenderer>().animation = std::move(burst);
  auto& thud = effect.AddComponent<engine::SoundSource>();
  thud.clip = procedural::NoiseBurst(0.18f * size, 2500.0f / size);
  thud.playOnEnable = true;
  thud.volume = 0.6f;
}

// A cape that flares out behind the shoulders and a great axe held upright in the right hand, so
// that the boss's outline is wider and taller than any soldier's from the battle camera.
void BossCapeAndAxe(engine::SceneObject& look, const engine::MaterialHandle& armour,
                    const engine::MaterialHandle& gold) {
  using namespace procedural;
  const engine::MaterialHandle cape = props::Flat("boss cape", kBossCape);
  const float torso = SoldierTorsoCentreY();
  props::Part(look, Box({0.7f, 0.7f, 0.04f}), cape, {0.0f, torso - 0.1f, -0.2f},
              {-12.0f, 0.0f, 0.0f});
  props::Part(look, Box({0.62f, 0.06f, 0.3f}), cape, {0.0f, torso + 0.19f, -0.04f});
  const glm::vec3 hand = SoldierRightHand() + glm::vec3(-0.04f, 0.0f, 0.08f);
  props::Part(look, Cylinder(0.035f, 1.1f, 6), armour, hand + glm::vec3(0.0f, 0.3f, 0.0f));
  // One broad blade, turned away from the head so that the two outlines stay apart.
  props::Part(look, Box({0.32f, 0.36f, 0.04f}), gold, hand + glm::vec3(-0.18f, 0.7f, 0.0f));
  props::Part(look, Cone(0.05f, 0.16f, 6), gold, hand + glm::vec3(0.0f, 0.92f, 0.0f));
}

// Hung on the boss with its life label, so that no pooled soldier carries it.
void BossLook(engine::SceneObject& label) {
  using namespace procedural;
  engine::SceneObject& look = label.AddChild("BossLook");
  look.localScale = glm::vec3(kLookScale);  // worn over the figure, which is drawn larger
  const engine::MaterialHandle armour = props::Flat("boss armour", kBossArmour);
  const engine::MaterialHandle gold = props::Flat("boss gold", look::kGold);
  const engine::MaterialHandle horn = props::Flat("boss horn", piece::kHornWhite);
  const float head = SoldierHeadCentreY();
  const float torso = SoldierTorsoCentreY();

  props::Part(look, Cylinder(0.2f, 0.09f, 12), gold, {0.0f, head + 0.17f, 0.0f});
  constexpr int kCrownPoints = 5;
  for (int i = 0; i < kCrownPoints; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kCrownPoints;
    props::Part(look, Cone(0.05f, 0.16f, 6), gold,
                {std::sin(angle) * 0.16f, head + 0.29f, std::cos(angle) * 0.16f});
  }
  for (const float side : {-1.0f, 1.0f}) {
    props::Part(look, Cone(0.085f, 0.42f, 8), horn, {side * 0.3f, head + 0.12f, 0.0f},
                {0.0f, 0.0f, -side * 50.0f});
    engine::SceneObject& plate =
        props::Part(look, Sphere(0.2f, 4, 8), armour, {side * 0.3f, torso + 0.15f, 0.0f});
    plate.localScale = {1.4f, 0.8f, 1.3f};
    props::Part(look, Cone(0.06f, 0.22f, 6), gold, {side * 0.42f, torso + 0.27f, 0.0f},
                {0.0f, 0.0f, -side * 30.0f});
  }
  props::Part(look, Box({0.38f, 0.28f, 0.26f}), armour, {0.0f, torso + 0.02f, 0.0f});
  props::Part(look, Box({0.39f, 0.05f, 0.27f}), gold, {0.0f, torso - 0.12f, 0.0f});
  BossCapeAndAxe(look, armour, gold);
}

// A white blink on the boss's chest, which its life bar shows afresh at each hit.
engine::SceneObject& HitFlash(engine::SceneObject& label) {
  engine::SceneObject& flash = props::Prop(label, "HitFlash", procedural::Sphere(0.5f, 6, 8),
                                           Glow("boss hit", kFlashWhite), kBossChest)
                                   .Owner();
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "boss hit";
  clip->duration = kHitFlashSeconds;
  GrowAndFade(clip->Track("", engine::AnimatedProperty::LocalScale),
              clip->Track("", engine::AnimatedProperty::Color), 0.4f, kHitFlashSize,
              kHitFlashSeconds);
  clip->Track("", engine::AnimatedProperty::Active).Key(0.0f, 1.0f).Key(kHitFlashSeconds, 0.0f);
  flash.AddComponent<engine::AnimationPlayer>().clip = std::move(clip);
  flash.SetActive(false);
  return flash;
}

}  // namespace

void Burst(engine::SceneObject& effect, const char* name, glm::vec4 colour, float size,
           float seconds) {
  AddBurst(effect, BurstAnimation(name, colour, size, seconds), size);
}

engine::SceneObject& BossLifeTemplate(engine::Scene& scene) {
  engine::SceneObject& label = scene.CreateTemplate("BossLife");
  // The label is cloned onto every boss as it comes, so that the first boss is taught.
  TeachOnce(label, Hint::Boss);
  engine::SceneObject& text = label.AddChild("Text");
  // Large and gold, so that the boss's life reads from the player's end of the track.
  text.localPosition = {0.0f, kBossLifeTextHeight, 0.0f};
  auto& life = text.AddComponent<engine::WorldTextLabel>();
  life.size = 1.0f;
  life.color = look::kGold;

  // The bar under the number: a dark frame, the pale trail of the last hits, the red fill.
  engine::SceneObject& bar = label.AddChild("LifeBar");
  bar.localPosition = {0.0f, kBossLifeBarHeight, 0.0f};
  const engine::MeshHandle block = procedural::Box({1.0f, 1.0f, 1.0f});
  engine::SceneObject& frame =
      props::Prop(bar, "Frame", block, Glow("boss bar frame", kBossBarFrame), {}).Owner();
  frame.localScale = {kBossBarSize.x + kBossBarBorder, kBossBarSize.y + kBossBarBorder,
                      kBossBarSize.z};
  const glm::vec3 inFront{0.0f, 0.0f, -kBossBarSize.z};  // toward the camera, which the bar faces
  engine::SceneObject& trail =
      props::Prop(bar, "Trail", block, Glow("boss bar trail", kBossBarTrail), inFront).Owner();
  engine::SceneObject& fill =
      props::Prop(bar, "Fill", block, Glow("boss bar fill", kBossBarFill), inFront * 2.0f).Owner();
  for (engine::SceneObject* part : {&trail, &fill}) part->localScale = kBossBarSize;
  auto& lifeBar = bar.AddComponent<BossLifeBar>();
  lifeBar.fill = fill;
  lifeBar.trail = trail;
  lifeBar.width = kBossBarSize.x;
  auto& hit = bar.AddComponent<engine::SoundSource>();
  hit.clip = procedural::NoiseBurst(0.12f, 4000.0f, kBossHitVolume, kBossHitSeed);
  lifeBar.hitSound = hit;
  lifeBar.hitFlash = HitFlash(label);
  BossLook(label);
  return label;
}

engine::SceneObject& DeathEffectTemplate(engine::Scene& scene, const char* name, glm::vec4 colour,
                                         bool dropsACoin) {
  engine::SceneObject& effect = scene.CreateTemplate(name);
  auto burst = BurstAnimation(name, colour, 1.0f, kBurstSeconds, kFallSeconds);
  FallingFigure(*burst, name, colour);
  if (dropsACoin) DroppedCoin(*burst, name, kFallSeconds);
  AddBurst(effect, std::move(burst), 1.0f);
  return effect;
}

}  // namespace content
