/*
 * Keeps one process-wide generator, seeded from the random device until Seed restarts its
 * sequence.
 */
#include "engine/ListExtensions.h"

namespace engine {

std::mt19937& ListExtensions::rng() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void ListExtensions::Seed(std::uint32_t seed) { rng().seed(seed); }

}  // namespace engine
