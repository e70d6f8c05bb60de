/*
 * Advances a distance along the path each frame and places the owner at the matching point, doing
 * nothing without a path.
 */
#include "engine/SplineFollower.h"

#include "engine/RoutineFramePool.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {

void SplineFollower::StartAtNearestPoint() {
  if (!spline) return;
  distance = spline->NearestDistance(Owner().Position());
  Owner().SetPosition(spline->PointAt(distance, PathEnd::Clamp));
}

float SplineFollower::Progress() const {
  if (!spline) return 0.0f;
  const float length = spline->Length();
  // Negated so that a NaN length also returns 1 here instead of reaching the division.
  if (!(length > 0.0f)) return 1.0f;
  return std::clamp(distance / length, 0.0f, 1.0f);
}

void SplineFollower::OnFrame() {
  if (!following || !spline) return;
  // Stops at the end: at 9.5 of a length of 10, a step of 1 gives 10, not 10.5.
  distance = std::min(distance + speed * Time::DeltaTime(), spline->Length());
  Owner().SetPosition(spline->PointAt(distance, PathEnd::Clamp));
}

void* SplineFollower::operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }

void SplineFollower::operator delete(void* memory, std::size_t size) noexcept {
  RoutineFramePool::Free(memory, size);
}

}  // namespace engine
