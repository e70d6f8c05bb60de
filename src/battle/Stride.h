// How far a soldier moves in one frame, along its forward or against it, turned into its own axes
// the way Translate takes an offset. Soldiers run straight at a steady pace, so the move is worked
// out again only when the soldier's turn, its speed or the frame's length changes, with the same
// sums: the soldier lands where the plain Translate would put it, to the last bit.
#pragma once

#include "engine/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class Stride {
 public:
  enum class Way { kForward, kBackward };

  // Moves `soldier` one frame of `seconds` at `speed` world units per second, `way` along its
  // forward.
  void Take(engine::SceneObject& soldier, Way way, float speed, float seconds);

 private:
  // What the kept step was worked out for, compared bit for bit: values that compare equal
  // (0 and -0) can still round differently.
  struct Pace {
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    float speed = 0.0f;
    float seconds = 0.0f;
    Way way = Way::kForward;
  };
  static_assert(sizeof(Pace) == 7 * sizeof(float), "compared as bytes: no padding");

  static glm::vec3 Offset(const glm::vec3& forward, Way way, float speed, float seconds);

  Pace pace_;
  glm::vec3 step_{0.0f};  // pace_'s move in the soldier's own axes
  bool known_ = false;
};
