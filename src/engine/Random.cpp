#include "engine/Random.h"

#include "engine/RangeDraw.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace engine {

namespace {

std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}

}  // namespace

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The span of the widest int range still fits 32 unsigned bits.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + DrawBelow(Engine(), span));
}

float Random::Range(float min, float max) {
  // Also catches NaN bounds, which the distribution below would not survive.
  if (!(min < max)) return min;
  // Dividing by the largest draw, not one past it, lets both ends come out. Working in double
  // keeps max - min finite even for the widest float range, and the clamp removes the rounding
  // that could otherwise step just past an end.
  const double t = static_cast<double>(Engine()()) / static_cast<double>(std::mt19937::max());
  const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * t;
  return std::clamp(static_cast<float>(value), min, max);
}

float Random::Value() {
  // The top 24 bits fill a float's mantissa exactly, so 1 can never come out by rounding.
  return static_cast<float>(Engine()() >> 8) * 0x1p-24f;
}

// The coordinates are drawn one statement at a time: the order in which constructor arguments are
// evaluated is up to the compiler, and a seeded replay must give the same points on every build.
glm::vec2 Random::InsideUnitCircle() {
  while (true) {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    if (x * x + y * y < 1.0f) return {x, y};
  }
}

glm::vec3 Random::InsideUnitSphere() {
  while (true) {
    const float x = Range(-1.0f, 1.0f);
    const float y = Range(-1.0f, 1.0f);
    const float z = Range(-1.0f, 1.0f);
    if (x * x + y * y + z * z < 1.0f) return {x, y, z};
  }
}

}  // namespace engine
