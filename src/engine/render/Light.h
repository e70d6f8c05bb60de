// The scene's one directional light, so that low-poly models read as 3D. Without one the
// renderer lights from a fixed direction above and behind the camera.
#pragma once

#include "engine/DrawnComponent.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Light : public DrawnComponent {
  ENGINE_COMPONENT(Light)
 public:
  Light() : DrawnComponent(DrawnKind::Light) {}

  glm::vec4 color{1.0f};
  float ambient = 0.45f;  // share of the colour that reaches faces turned away
  // What that share is tinted by: the sky's colour on faces turned up, the ground's bounce on
  // faces turned down, blended between. Brighter than 1 above so that tops read in the shade.
  glm::vec3 skyColor{1.12f, 1.15f, 1.22f};
  glm::vec3 groundColor{0.62f, 0.56f, 0.48f};
  ENGINE_FIELDS(color, ambient, skyColor, groundColor)
  // The light shines along its object's forward axis.
};

}  // namespace engine
