// The matrix of a placement as a scene object composes it: turned, scaled along its own axes, then
// moved. Drawing builds it for every object and every animated part, with the same roundings, so
// that a part sits where an object placed the same way would.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline glm::mat4 PlacementMatrix(const glm::vec3& position, const glm::quat& rotation,
                                 const glm::vec3& scale) {
  glm::mat4 placement = glm::mat4_cast(rotation);
  placement[0] *= scale.x;
  placement[1] *= scale.y;
  placement[2] *= scale.z;
  placement[3] = glm::vec4(position, 1.0f);
  return placement;
}

}  // namespace engine
