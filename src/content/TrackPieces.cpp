#include "content/TrackPieces.h"

#include "content/BlobShadow.h"
#include "content/Look.h"
#include "content/NewcomerHints.h"
#include "content/Props.h"
#include "content/procedural/Meshes.h"
#include "engine/World.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/ui/WorldTextLabel.h"
#include "track/MultiplicatorGate.h"

namespace content {
namespace {

constexpr glm::vec3 kGateSize{3.6f, 2.2f, 0.4f};
constexpr glm::vec4 kGoodGate{0.25f, 0.6f, 1.0f, 0.55f};
constexpr glm::vec4 kBadGate{1.0f, 0.3f, 0.25f, 0.55f};
constexpr glm::vec4 kPost{0.95f, 0.95f, 1.0f, 1.0f};
constexpr float kLabelHeight = 1.2f;
constexpr float kBobSeconds = 1.6f;

// The gate breathes a little, so that it reads as something alive on the track.
engine::AnimationClipHandle Bob() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "gate bob";
  clip->duration = kBobSeconds;
  clip->loop = true;
  // The last key equals the first, so the loop restarts without a jump. Halfway, at 0.8 seconds,
  // the gate is 3% wider and 6% taller: a width of 3.6 becomes about 3.71. The scale carries the
  // posts, label and cross along.
  clip->Track("", engine::AnimatedProperty::LocalScale)
      .Key(0.0f, glm::vec3(1.0f))
      .Key(kBobSeconds * 0.5f, glm::vec3(1.03f, 1.06f, 1.0f))
      .Key(kBobSeconds, glm::vec3(1.0f));
  return clip;
}

// Two crossed bars over the panel: the mark of a gate nobody comes back from.
engine::SceneObject& DeadMark(engine::SceneObject& gate) {
  engine::SceneObject& mark = gate.AddChild("DeadMark");
  // At this depth the bars span z -0.35 to -0.25, in front of the posts, which reach only to
  // -0.15.
  mark.localPosition = {0.0f, kGateSize.y * 0.5f, -0.3f};
  const engine::MeshHandle bar = procedural::Box({2.2f, 0.3f, 0.1f});
  const engine::MaterialHandle black = props::Flat("dead mark", {0.08f, 0.05f, 0.05f, 1.0f});
  for (float angle : {45.0f, -45.0f}) {
    props::Prop(mark, "Bar", bar, black, {}).Owner().SetEulerAngles({0.0f, 0.0f, angle});
  }
  mark.SetActive(false);
  return mark;
}

}  // namespace

engine::SceneObject& GateTemplate(engine::Scene& scene, bool good) {
  engine::SceneObject& gate = scene.CreateTemplate(good ? "Gate" : "BadGate");
  gate.layer = engine::kIgnoreRaycastLayer;
  auto& volume = gate.AddComponent<engine::BoxCollider>();
  volume.isTrigger = true;
  volume.size = kGateSize;
  volume.center = {0.0f, kGateSize.y * 0.5f, 0.0f};
  auto& panel = gate.AddComponent<engine::MeshRenderer>();
  panel.mesh = procedural::Box(kGateSize * glm::vec3(1.0f, 1.0f, 0.25f));
  panel.material = props::Flat(good ? "good gate" : "bad gate", good ? kGoodGate : kBadGate);
  // The panel is the gate object's own mesh, so that a spent gate can switch it off; posts mark
  // its edges.
  const engine::MeshHandle post = procedural::Box({0.2f, kGateSize.y, 0.3f});
  const engine::MaterialHandle white = props::Flat("gate post", kPost);
  for (float side : {-0.5f, 0.5f}) {
    props::Prop(gate, "Post", post, white, {side * kGateSize.x, kGateSize.y * 0.5f, 0.0f});
  }
  engine::SceneObject& label = gate.AddChild("Label");
  label.localPosition = {0.0f, kLabelHeight, -0.3f};
  auto& text = label.AddComponent<engine::WorldTextLabel>();
  text.size = 0.9f;
  text.color = look::kText;

  auto& multiplier = gate.AddComponent<MultiplicatorGate>();
  multiplier.multiplicatorText = text;
  multiplier.img = DeadMark(gate);
  gate.AddComponent<engine::AnimationPlayer>().clip = Bob();
  // The hand points at its foot, so that it hides nothing of the gate.
  TeachOnce(gate, good ? Hint::CopyingGate : Hint::TakingGate);
  BlobShadow(gate, {kGateSize.x + 0.8f, kGateSize.z + 1.0f});
  return gate;
}

// `gateTemplate` must carry a MultiplicatorGate, as those from GateTemplate do, because the
// lookup's result is used directly. `dead` is taken as given and not worked out from the number;
// BuildVariant decides it.
engine::SceneObject& Gate(engine::SceneObject& parent, const engine::SceneObject& gateTemplate,
                          glm::vec3 position, int multiplicator, bool dead) {
  engine::SceneObject& gate = engine::Instantiate(gateTemplate, &parent);
  gate.localPosition = position;
  auto* multiplier = gate.GetComponent<MultiplicatorGate>();
  // Set on the clone, so the template stays unchanged and each gate keeps its own number.
  multiplier->multiplicator = multiplicator;
  multiplier->isDeadGate = dead;
  return gate;
}

}  // namespace content
