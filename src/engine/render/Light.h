// The scene's one directional light, so that low-poly models read as 3D. Without one the
// renderer lights from a fixed direction above and behind the camera.
#pragma once

#include "engine/render/DrawnComponent.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Light : public DrawnComponent {
  ENGINE_COMPONENT(Light)
 public:
  glm::vec4 color{1.0f};
  float ambient = 0.45f;  // share of the colour that reaches faces turned away
  ENGINE_FIELDS(color, ambient)
  // The light shines along its object's forward axis.
};

}  // namespace engine
