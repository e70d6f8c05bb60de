// The placement of a UI element inside its parent's rectangle (the canvas for a top element), in
// canvas units. A rectangle can turn about its vertical axis; it is then drawn foreshortened, and
// its children with it (a reveal turns a panel edge-on). The object's local scale (x, y)
// scales it about its pivot.
#pragma once

#include "engine/Component.h"

#include <glm/vec2.hpp>

namespace engine {

class UIRect : public Component {
  ENGINE_COMPONENT(UIRect)
 public:
  glm::vec2 anchor{0.5f};    // point of the parent rectangle, 0..1 on each axis
  glm::vec2 pivot{0.5f};     // point of this rectangle placed at anchor + position
  glm::vec2 position{0.0f};  // canvas units, y up
  glm::vec2 size{100.0f};    // canvas units; stretch.x/y > 0 adds that share of the parent
  glm::vec2 stretch{0.0f};
  float rotationY = 0.0f;      // degrees about the vertical axis through the pivot
  bool blocksPointer = false;  // catches presses even without a button or trigger on it
  ENGINE_FIELDS(anchor, pivot, position, size, stretch, rotationY, blocksPointer)
};

}  // namespace engine
