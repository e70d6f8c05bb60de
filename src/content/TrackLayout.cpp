#include "content/TrackLayout.h"

#include "battle/SoldierTags.h"
#include "battle/backToClonable.h"
#include "content/BlobShadow.h"
#include "content/Hazards.h"
#include "content/NewcomerHints.h"
#include "content/Props.h"
#include "content/TrackPieces.h"
#include "content/procedural/Meshes.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "track/GateValue.h"

namespace content {
namespace {

constexpr float kCrateSize = 1.0f;
constexpr float kCrateMass = 1.0f;
constexpr float kCrateDamping = 3.0f;
constexpr float kCrateShadow = 1.7f;  // across, a little past the crate's foot on every side
const glm::vec4 kCrateWood{0.7f, 0.48f, 0.25f, 1.0f};
constexpr float kClonableWidth = 12.0f;  // the whole track
constexpr float kClonableDepth = 0.6f;
constexpr float kClonableHeight = 2.0f;
const glm::vec4 kClonableStripe{0.55f, 1.0f, 0.6f, 0.35f};
constexpr float kStripeThickness = 0.02f;

// Layout points are flat, so their y is the distance along the track and becomes z: {2, 30} turns
// into {2, 0, 30}.
glm::vec3 Ground(glm::vec2 at, float height = 0.0f) { return {at.x, height, at.y}; }

// A clone of `original` under the variant, standing at `position`.
void Place(engine::SceneObject& variant, const engine::SceneObject* original, glm::vec3 position) {
  if (original == nullptr) return;
  engine::Instantiate(*original, &variant).localPosition = position;
}

}  // namespace

engine::SceneObject& CrateTemplate(engine::Scene& scene) {
  engine::SceneObject& crate = scene.CreateTemplate("Crate");
  auto& look = crate.AddComponent<engine::MeshRenderer>();
  look.mesh = procedural::Box(glm::vec3(kCrateSize));
  look.material = props::Flat("crate", kCrateWood);
  crate.tag = tags::kObj;
  crate.layer = engine::kIgnoreRaycastLayer;
  crate.AddComponent<engine::BoxCollider>().size = glm::vec3(kCrateSize);
  auto& body = crate.AddComponent<engine::RigidBody>();
  body.mass = kCrateMass;
  body.linearDamping = kCrateDamping;
  TeachOnce(crate, Hint::Crate, {0.0f, -kCrateSize * 0.5f, 0.0f});  // at its foot
  BlobShadow(crate, glm::vec2(kCrateShadow), {0.0f, -kCrateSize * 0.5f, 0.0f});
  return crate;
}

engine::SceneObject& ClonableTemplate(engine::Scene& scene) {
  engine::SceneObject& volume = scene.CreateTemplate("BackToClonable");
  auto& stripe = volume.AddComponent<engine::MeshRenderer>();
  stripe.mesh = procedural::Box({kClonableWidth, kStripeThickness, kClonableDepth});
  stripe.material = props::Flat("clonable stripe", kClonableStripe);
  volume.layer = engine::kIgnoreRaycastLayer;
  auto& box = volume.AddComponent<engine::BoxCollider>();
  // A trigger reports soldiers without blocking them.
  box.isTrigger = true;
  box.size = {kClonableWidth, kClonableHeight, kClonableDepth};
  // Raised by half its height, so the volume stands on the object's origin, from 0 to 2, and not
  // half below it.
  box.center = {0.0f, kClonableHeight * 0.5f, 0.0f};
  volume.AddComponent<backToClonable>();
  return volume;
}

void BuildVariant(engine::SceneObject& variant, const LevelFile::Variant& layout,
                  const TrackTemplates& templates) {
  for (const LevelFile::GatePlace& gate : layout.gates) {
    const engine::SceneObject* original = gate.value >= 1 ? templates.gate : templates.badGate;
    if (original == nullptr) continue;
    Gate(variant, *original, Ground(gate.at), gate.value, gate.value <= gate_value::kDeadAtOrBelow);
  }
  for (const LevelFile::ObstaclePlace& obstacle : layout.obstacles) {
    if (templates.obstacle)
      Obstacle(variant, *templates.obstacle, Ground(obstacle.at), obstacle.life);
  }
  for (const glm::vec2& mouth : layout.pipes) {
    if (templates.pipe) Pipe(variant, *templates.pipe, Ground(mouth));
  }
  for (const glm::vec2& at : layout.crates) {
    Place(variant, templates.crate, Ground(at, kCrateSize * 0.5f));
  }
  for (float z : layout.clonable) Place(variant, templates.clonable, {0.0f, kStripeThickness, z});
}

}  // namespace content
