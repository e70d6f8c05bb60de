// The primary pointer as the game sees it: the first touch or the left mouse button.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

class Input {
 public:
  static glm::vec2 PointerPosition();  // pixels, origin at the bottom left, y up
  static bool PointerDown();           // went down in this frame
  static bool PointerHeld();
  static bool PointerUp();  // was released in this frame
  static int TouchCount();
  // A button took the pointer's press, so that the press is not a touch of the scene behind.
  static bool PointerOnButton();
  // The back key went down in this frame and nothing has taken it yet.
  static bool BackPressed();
  // Takes the back key for this frame (a pop-up closes), so the game does not quit.
  static void ConsumeBack();
};

}  // namespace engine
