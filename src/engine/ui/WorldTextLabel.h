// A text label placed in the world that faces the camera (a life count, a score over a door).
#pragma once

#include "engine/DrawnComponent.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

class WorldTextLabel : public DrawnComponent {
  ENGINE_COMPONENT(WorldTextLabel)
 public:
  WorldTextLabel() : DrawnComponent(DrawnKind::WorldText) {}

  std::string text;
  glm::vec4 color{1.0f};
  float size = 1.0f;  // world units of the text's height
  ENGINE_FIELDS(text, color, size)
};

}  // namespace engine
