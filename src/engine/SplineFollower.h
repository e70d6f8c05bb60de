// Carries its object along a route path at a steady speed: whatever takes an object along a route
// adds one and removes it at the end. The follower only places the object, never turns it, so a
// carried object leaves facing the way it came. At the path's end it holds the object
// there, following still on, until whoever added it switches it off.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/RoutePath.h"

#include <cstddef>

namespace engine {

class SplineFollower final : public Component {
  ENGINE_COMPONENT(SplineFollower)
 public:
  Ref<RoutePath> spline;
  float speed = 0.0f;      // world units per second along the path
  bool following = false;  // the object is moved only while true
  float distance = 0.0f;   // world units along the path from its start
  ENGINE_FIELDS(spline, speed, following, distance)

  // Joins the path at its point nearest to the object and puts the object there.
  void StartAtNearestPoint();
  // How far along the path the object is: 0 at its start, 1 at its end (and on a path of no
  // length, whose start is its end).
  float Progress() const;

  void OnFrame() override;

  // Followers come and go in play, one per carried object, so their memory is recycled through
  // the free lists that routine frames use rather than taken from the general heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;
};

}  // namespace engine
