// Marks a thing the battle teaches once: while its object is active and in the player's view, it
// asks the battle's HintDirector to teach its `hint`. Once that hint is taught it switches itself
// off for good, so that the many copies of a pooled thing cost nothing after the first.
#pragma once

#include "battle/Hint.h"
#include "engine/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

class HintSource : public engine::Component {
  ENGINE_COMPONENT(HintSource)
 public:
  Hint hint = Hint::CopyingGate;
  // Where the hand points: a point in the object's own space; on a UI object, a point of the
  // screen (x and y from 0 to 1, origin bottom left).
  glm::vec3 aim{0.0f};
  ENGINE_FIELDS(hint, aim)

  // Where the thing shows in the game view (x and y from 0 to 1); none when it is behind the
  // camera or there is no camera.
  std::optional<glm::vec2> ScreenPoint() const;
  bool InView() const;

  void OnFrame() override;
};
