// The bot's own random numbers. A generator of its own, seeded once from the game's random
// source, keeps a seeded run replaying the same battle however often the bot draws.
#pragma once

#include <cstdint>
#include <random>

class BotRandom {
 public:
  explicit BotRandom(std::uint32_t seed) : generator_(seed) {}

  float Uniform(float min, float max) {
    const double t = static_cast<double>(generator_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (max - min) * t);
  }

 private:
  std::mt19937 generator_;
};
