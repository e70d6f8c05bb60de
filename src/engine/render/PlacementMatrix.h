// The matrix of a placement as a scene object composes it: turned, scaled along its own axes, then
// moved. Drawing builds it for every object and every animated part, with the same roundings, so
// that a part sits where an object placed the same way would.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Both are worked out for every part drawn, in several places of the gathering: made calls, as
// the compiler chooses for a function it meets that often, they cost more than their own work.
[[gnu::always_inline]] inline glm::mat4 PlacementMatrix(const glm::vec3& position,
                                                        const glm::quat& rotation,
                                                        const glm::vec3& scale) {
  glm::mat4 placement = glm::mat4_cast(rotation);
  placement[0] *= scale.x;
  placement[1] *= scale.y;
  placement[2] *= scale.z;
  placement[3] = glm::vec4(position, 1.0f);
  return placement;
}

// The product of two placement matrices (last row 0 0 0 1, as PlacementMatrix makes them) with
// the same roundings as the full product, leaving out the terms that the last row makes zero:
// a crowd's parts need two of these each.
[[gnu::always_inline]] inline glm::mat4 PlacementProduct(const glm::mat4& a, const glm::mat4& b) {
  glm::mat4 product;
  for (int column = 0; column < 3; ++column) {
    product[column] = a[0] * b[column].x + a[1] * b[column].y + a[2] * b[column].z;
  }
  product[3] = a[0] * b[3].x + a[1] * b[3].y + a[2] * b[3].z + a[3];
  return product;
}

}  // namespace engine
