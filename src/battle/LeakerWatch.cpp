#include "battle/LeakerWatch.h"

#include "engine/SceneObject.h"
#include "engine/physics/Collider.h"

engine::Ref<LeakerWatch> LeakerWatch::instance;

namespace {
// Of the contact reach of two soldiers: see SoldierLanes for what the lanes' width leaves out.
constexpr float kLanesPerReach = 4.0f;
constexpr float kRadiusWithoutTemplate = 0.3f;
constexpr std::size_t kGatherAhead = 8;
}  // namespace

void LeakerWatch::OnCreate() { instance = this; }

void LeakerWatch::OnFirstFrame() {
  const engine::SceneObject* soldier = soldiers ? soldiers->objectTemplate.Get() : nullptr;
  const auto* body = soldier ? soldier->GetComponent<engine::CapsuleCollider>() : nullptr;
  soldierRadius_ = body ? body->WorldSegment().radius : kRadiusWithoutTemplate;
  // Most enemies are cut from the same cloth as the soldiers.
  const float reach = 2.0f * soldierRadius_;
  lanes_.Lay(halfWidth, reach / kLanesPerReach, reach);
}

void LeakerWatch::OnFrame() {
  nearest_ = kNoLeaker;
  GatherSoldiers();
}

// The pool keeps its soldiers under its own object, so the walk reads the children's list instead
// of resolving a handle for each, and places them all from the holder's one transform; the soldiers
// lie far apart in memory, and asking for those a few places ahead overlaps the waits.
void LeakerWatch::GatherSoldiers() {
  lanes_.Clear();
  const NinjaPoolManager* pool = soldiers.Get();
  if (pool == nullptr) return;
  const engine::SceneObject& holder = pool->Owner();
  const glm::mat4 toWorld = holder.LocalToWorld();
  const std::size_t count = holder.ChildCount();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kGatherAhead < count) holder.Child(i + kGatherAhead)->PrefetchPlacement();
    const engine::SceneObject& soldier = *holder.Child(i);
    if (!soldier.ActiveInScene()) continue;
    const glm::vec4 place = toWorld * glm::vec4(soldier.localPosition, 1.0f);
    lanes_.Add(place.x, place.z);
  }
  lanes_.Close();
}
