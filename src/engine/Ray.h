// A half-line through the world: what a camera casts through a screen point and what the physics
// intersects, so that neither needs the other to speak of it.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin;
  glm::vec3 direction;  // unit length
};

}  // namespace engine
