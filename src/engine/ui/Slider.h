// A UI slider that shows a value between its bounds as a bar filled from the left.
#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>

namespace engine {

class Slider : public Component {
  ENGINE_COMPONENT(Slider)
 public:
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  glm::vec4 backgroundColor{0.1f, 0.1f, 0.15f, 0.8f};
  glm::vec4 fillColor{1.0f, 0.8f, 0.2f, 1.0f};
  ENGINE_FIELDS(value, minValue, maxValue, backgroundColor, fillColor)

  // The filled share, 0..1.
  float Fill() const;
};

}  // namespace engine
