// An authored route: a chain of cubic Bezier segments given by their control points (start,
// control, control, end, control, control, end, ...). Level files author them; the enemy director
// traces them.
#pragma once

#include "engine/Component.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class RoutePath : public Component {
  ENGINE_COMPONENT(RoutePath)
 public:
  std::vector<glm::vec3> controlPoints;  // in the path object's space, 3k + 1 for k segments
  ENGINE_FIELDS(controlPoints)
};

}  // namespace engine
