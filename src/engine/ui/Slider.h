// A UI slider that shows a value between its bounds as a filled bar.
#pragma once

#include "engine/Component.h"

namespace engine {

class Slider : public Component {
  ENGINE_COMPONENT(Slider)
 public:
  float value = 0.0f;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  ENGINE_FIELDS(value, minValue, maxValue)
};

}  // namespace engine
