// A UI text label: a line of text on the UI canvas. Its look is drawn by the renderer; in headless
// runs it is data that tests and dumps read.
#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

class TextLabel : public Component {
  ENGINE_COMPONENT(TextLabel)
 public:
  std::string text;
  glm::vec4 color{1.0f};
  float fontSize = 48.0f;  // canvas units (the canvas is 1080 x 1920)
  ENGINE_FIELDS(text, color, fontSize)
};

}  // namespace engine
