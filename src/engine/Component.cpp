/*
 * Turns changes of an object's activity and a component's enabled flag into hook calls and notices
 * to the world. UpdateLifecycle compares the wanted state with live_ and acts only on a
 * difference, so a repeated call fires no hook twice. Routines depend on the object's activity
 * alone and go on while the component is merely disabled.
 */
#include "engine/Component.h"

#include "engine/Assert.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"
#include "engine/WorldInternal.h"

namespace engine {

Component::~Component() {
  // The scheduler would go on resuming a routine whose owner is gone.
  ENGINE_ASSERT(routineCount_ == 0);
  if (inTickList_ || inFirstFrameList_) WorldInternal::Forget(World::Current(), *this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation the flag is only stored; UpdateLifecycle reads it once the object is active.
  if (created_) UpdateLifecycle();
}

void Component::StartRoutine(Routine routine) {
  if (!owner_->ActiveInScene() || destroyed_) return;
  WorldInternal::Scheduler(World::Current()).Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (routineCount_ > 0) WorldInternal::Scheduler(World::Current()).StopAll(*this);
}

void Component::SetFrameTicks(bool wanted) {
  if (ticksWanted_ == wanted) return;
  ticksWanted_ = wanted;
  if (!live_) return;
  World& world = World::Current();
  if (wanted) {
    WorldInternal::OnLive(world, *this);
  } else {
    WorldInternal::OnNotLive(world, *this);
  }
}

std::string Component::Describe() const { return owner_->Path() + "#" + TypeName(); }

void Component::UpdateLifecycle() {
  World& world = World::Current();
  if (!owner_->ActiveInScene()) {
    if (live_) {
      live_ = false;
      WorldInternal::OnNotLive(world, *this);
      OnDisabled();
    }
    // Outside the live_ check, since a disabled component may still own routines.
    StopAllRoutines();
    return;
  }
  if (!created_) {
    // Marked before OnCreate, so that a SetEnabled call inside the hook re-enters here without
    // creating twice.
    created_ = true;
    ticks_ = HasFrameTick();
    creationOrder_ = WorldInternal::NextCreationOrder(world);
    OnCreate();
  }
  // A hook above may have switched the object off or disabled this component; read afresh.
  const bool shouldBeLive = owner_->ActiveInScene() && enabled_ && !destroyed_;
  if (shouldBeLive && !live_) {
    live_ = true;
    WorldInternal::OnLive(world, *this);
    OnEnabled();
  } else if (!shouldBeLive && live_) {
    live_ = false;
    WorldInternal::OnNotLive(world, *this);
    OnDisabled();
  }
}

}  // namespace engine
