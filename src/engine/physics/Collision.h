// What a collision contact tells each of its two parties: the party's own collider, the other
// party's collider (its scene object is other.Owner()) and where the two shapes met.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct Collision {
  Collider& collider;  // the receiving party's own
  Collider& other;
  // In world space, on the line between the two shapes' nearest parts; for boxes meeting boxes,
  // a point inside or between both.
  glm::vec3 point;
};

}  // namespace engine
