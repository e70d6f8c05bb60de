// What the primary pointer (first touch or left mouse button) did in the current frame.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct PointerState {
  glm::vec2 position{0.0f};  // pixels, origin at the bottom left, y up
  bool down = false;         // went down in this frame
  bool held = false;         // is down now
  bool up = false;           // was released in this frame
  int touchCount = 0;        // touches on the screen now

  // Forgets the edges of the last frame; position, held and touches carry over.
  void BeginFrame() { down = up = false; }
};

}  // namespace engine
