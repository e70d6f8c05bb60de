#include "battle/Stride.h"

#include <cstring>

namespace {
constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
}  // namespace

glm::vec3 Stride::Offset(const glm::vec3& forward, Way way, float speed, float seconds) {
  return (way == Way::kForward ? forward : -forward) * speed * seconds;
}

void Stride::Take(engine::SceneObject& soldier, Way way, float speed, float seconds) {
  const Pace pace{soldier.localRotation, speed, seconds, way};
  if (!known_ || std::memcmp(&pace, &pace_, sizeof pace) != 0) {
    // Under parents that neither turn nor scale, which is where a step can be taken, the
    // soldier's forward is its own rotation's.
    step_ = pace.turn * Offset(pace.turn * kForward, way, speed, seconds);
    pace_ = pace;
    known_ = true;
  }
  if (soldier.TranslateTurned(step_)) return;
  soldier.Translate(Offset(soldier.Forward(), way, speed, seconds));
}
