#include "battle/Stride.h"

#include <cstring>

namespace {
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

Stride::Kept& Stride::KeptFor(Way way) {
  // One each way: the frame walk meets one side's soldiers after the other's, and within a side
  // the pace seldom changes from one soldier to the next.
  static Kept forward;
  static Kept backward;
  return way == Way::kForward ? forward : backward;
}

glm::vec3 Stride::Offset(const glm::vec3& forward, Way way, float speed, float seconds) {
  return (way == Way::kForward ? forward : -forward) * speed * seconds;
}

// Field by field from where each lies: a copy of the whole pace compared as one block would be
// put together in memory and read back in pieces that straddle the writes, which stalls.
bool Stride::Kept::Holds(const glm::quat& turn, float speed, float seconds) const {
  return known && SameBits(speed, pace.speed) && SameBits(seconds, pace.seconds) &&
         std::memcmp(&turn, &pace.turn, sizeof turn) == 0;
}

void Stride::Take(engine::SceneObject& soldier, Way way, float speed, float seconds) {
  const glm::quat& turn = soldier.localRotation;
  Kept& kept = KeptFor(way);
  if (!kept.Holds(turn, speed, seconds)) {
    // Under parents that neither turn nor scale, which is where a step can be taken, the
    // soldier's forward is its own rotation's.
    kept.step = turn * Offset(turn * kForward, way, speed, seconds);
    kept.pace = {turn, speed, seconds};
    kept.known = true;
  }
  if (soldier.TranslateTurned(kept.step)) return;
  soldier.Translate(Offset(soldier.Forward(), way, speed, seconds));
}
