// A UI text label: text drawn inside its UI rectangle. In headless runs it is data that tests and
// dumps read.
#pragma once

#include "engine/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

enum class TextAlign { Left, Center, Right };

class TextLabel : public Component {
  ENGINE_COMPONENT(TextLabel)
 public:
  std::string text;
  glm::vec4 color{1.0f};
  float fontSize = 48.0f;  // canvas units (the canvas is 1080 x 1920)
  TextAlign align = TextAlign::Center;
  bool outline = true;  // a dark rim keeps light text readable over the scene
  bool wrap = false;    // breaks lines at spaces so that they fit the rectangle's width
  ENGINE_FIELDS(text, color, fontSize, align, outline, wrap)
};

}  // namespace engine
