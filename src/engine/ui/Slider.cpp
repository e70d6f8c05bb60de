/*
 * Maps value linearly onto 0..1; equal or reversed bounds give 0.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine {

float Slider::Fill() const {
  if (maxValue <= minValue) return 0.0f;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

}  // namespace engine
