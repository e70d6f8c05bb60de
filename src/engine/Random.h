// The shared random source of the game. One generator for the whole process, seeded from the
// system unless a replay fixes the seed.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(std::uint32_t seed);

  // An integer in [min, max); min when the range is empty.
  static int Range(int min, int max);
  // A float in [min, max].
  static float Range(float min, float max);
  // A float in [0, 1).
  static float Value();
  // A point drawn uniformly inside the unit disc (x, y) and the unit ball.
  static glm::vec2 InsideUnitCircle();
  static glm::vec3 InsideUnitSphere();
};

}  // namespace engine
