// How far a soldier moves in one frame, along its forward or against it, turned into its own axes
// the way Translate takes an offset. A crowd runs straight at one pace: its soldiers share a turn,
// a speed and the frame's length, so the move is worked out again only when a soldier's pace
// differs from the last one taken the same way, with the same sums: the soldier lands where the
// plain Translate would put it, to the last bit. Kept for the crowd rather than in each soldier,
// what a soldier's frame reads of its own stays within one cache line.
#pragma once

#include "engine/SceneObject.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

class Stride {
 public:
  enum class Way { kForward, kBackward };

  // Moves `soldier` one frame of `seconds` at `speed` world units per second, `way` along its
  // forward.
  static void Take(engine::SceneObject& soldier, Way way, float speed, float seconds);

 private:
  // What a kept step was worked out for, compared bit for bit: values that compare equal
  // (0 and -0) can still round differently.
  struct Pace {
    glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    float speed = 0.0f;
    float seconds = 0.0f;
  };
  struct Kept {
    Pace pace;
    glm::vec3 step{0.0f};  // pace's move in the soldier's own axes
    bool known = false;

    bool Holds(const glm::quat& turn, float speed, float seconds) const;
  };

  static Kept& KeptFor(Way way);
  static glm::vec3 Offset(const glm::vec3& forward, Way way, float speed, float seconds);
};
