#include "content/TrackLayout.h"

#include "battle/SoldierTags.h"
#include "battle/backToClonable.h"
#include "content/Hazards.h"
#include "content/Props.h"
#include "content/TrackPieces.h"
#include "content/procedural/Meshes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace content {
namespace {

constexpr float kCrateSize = 1.0f;
constexpr float kCrateMass = 1.0f;
constexpr float kCrateDamping = 3.0f;
constexpr float kClonableWidth = 12.0f;  // the whole track
constexpr float kClonableDepth = 0.6f;
constexpr float kClonableHeight = 2.0f;
const glm::vec4 kClonableStripe{0.55f, 1.0f, 0.6f, 0.35f};
constexpr float kStripeThickness = 0.02f;
constexpr int kDeadGateAtOrBelow = -100;

glm::vec3 Ground(glm::vec2 at, float height = 0.0f) { return {at.x, height, at.y}; }

// A crate that soldiers of both sides shove and die on.
void Crate(engine::SceneObject& parent, glm::vec2 at, const engine::MeshHandle& mesh,
           const engine::MaterialHandle& wood) {
  engine::SceneObject& crate =
      props::Prop(parent, "Crate", mesh, wood, Ground(at, kCrateSize * 0.5f)).Owner();
  crate.tag = tags::kObj;
  crate.layer = engine::kIgnoreRaycastLayer;
  crate.AddComponent<engine::BoxCollider>().size = glm::vec3(kCrateSize);
  auto& body = crate.AddComponent<engine::RigidBody>();
  body.mass = kCrateMass;
  body.linearDamping = kCrateDamping;
}

// A faint stripe across the track, so the player can see where soldiers may be copied again.
void ClonableVolume(engine::SceneObject& parent, float z, const engine::MeshHandle& stripe,
                    const engine::MaterialHandle& look) {
  engine::SceneObject& volume =
      props::Prop(parent, "BackToClonable", stripe, look, {0.0f, kStripeThickness, z}).Owner();
  volume.layer = engine::kIgnoreRaycastLayer;
  auto& box = volume.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {kClonableWidth, kClonableHeight, kClonableDepth};
  box.center = {0.0f, kClonableHeight * 0.5f, 0.0f};
  volume.AddComponent<backToClonable>();
}

}  // namespace

void BuildVariant(engine::SceneObject& variant, const LevelFile::Variant& layout,
                  const TrackTemplates& templates) {
  for (const LevelFile::GatePlace& gate : layout.gates) {
    const engine::SceneObject* original = gate.value >= 1 ? templates.gate : templates.badGate;
    if (original == nullptr) continue;
    Gate(variant, *original, Ground(gate.at), gate.value, gate.value <= kDeadGateAtOrBelow);
  }
  for (const LevelFile::ObstaclePlace& obstacle : layout.obstacles) {
    if (templates.obstacle)
      Obstacle(variant, *templates.obstacle, Ground(obstacle.at), obstacle.life);
  }
  for (const glm::vec2& mouth : layout.pipes) {
    if (templates.pipe) Pipe(variant, *templates.pipe, Ground(mouth));
  }
  const engine::MeshHandle crate = procedural::Box(glm::vec3(kCrateSize));
  const engine::MaterialHandle wood = props::Flat("crate", {0.7f, 0.48f, 0.25f, 1.0f});
  for (const glm::vec2& at : layout.crates) Crate(variant, at, crate, wood);
  const engine::MeshHandle stripe =
      procedural::Box({kClonableWidth, kStripeThickness, kClonableDepth});
  const engine::MaterialHandle green = props::Flat("clonable stripe", kClonableStripe);
  for (float z : layout.clonable) ClonableVolume(variant, z, stripe, green);
}

}  // namespace content
