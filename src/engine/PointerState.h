// What the primary pointer (first touch or left mouse button) did in the current frame.
#pragma once

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

struct PointerState {
  // How far from the view's corner a position may lie, in pixels: beyond any screen, yet near
  // enough that the drags a move is cut into are counted in an int and rays through it stay
  // finite.
  static constexpr float kReach = 1.0e6f;

  glm::vec2 position{0.0f};  // pixels, origin at the bottom left, y up
  bool down = false;         // went down in this frame
  bool held = false;         // is down now
  bool up = false;           // was released in this frame
  int touchCount = 0;        // touches on the screen now

  // Forgets the edges of the last frame; position, held and touches carry over.
  void BeginFrame() { down = up = false; }

  // Brings a position from a platform or a script, however far off, within reach; one that is no
  // number at all is the corner.
  void KeepInReach() {
    const auto clamp = [](float value) {
      return std::isnan(value) ? 0.0f : std::clamp(value, -kReach, kReach);
    };
    position = {clamp(position.x), clamp(position.y)};
  }
};

}  // namespace engine
