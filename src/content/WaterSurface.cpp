/*
 * Hands one material to the listed surfaces on creation, then recolours that material each frame
 * from the scaled time.
 */
#include "content/WaterSurface.h"

#include "engine/Time.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>

namespace content {

glm::vec4 WaterSurface::ColorAt(double seconds) const {
  // Written as a negation so that NaN holds still too; 0 would divide by zero below.
  if (!(swellSeconds > 0.0f)) return calmColor;
  // A cosine starts at the calm colour and eases in and out at both ends of the swell.
  const double phase = std::fmod(seconds, static_cast<double>(swellSeconds)) / swellSeconds;
  // With a swell of 4 seconds, second 1 gives 0.5, second 2 gives 1 and second 4 is back at 0.
  const float share = static_cast<float>(0.5 - 0.5 * std::cos(phase * glm::two_pi<double>()));
  return glm::mix(calmColor, swellColor, share);
}

void WaterSurface::OnCreate() {
  look_ = std::make_shared<engine::Material>();
  look_->name = "water";
  look_->color = ColorAt(engine::Time::Now());
  for (const engine::Ref<engine::MeshRenderer>& surface : surfaces) {
    if (engine::MeshRenderer* renderer = surface.Get()) renderer->material = look_;
  }
}

void WaterSurface::OnFrame() { look_->color = ColorAt(engine::Time::Now()); }

// Entries skipped while the list grows stay empty, and OnCreate passes over them.
void WaterSurface::Join(std::size_t entry, engine::Ref<engine::MeshRenderer> surface) {
  if (surfaces.size() <= entry) surfaces.resize(entry + 1);
  surfaces[entry] = surface;
}

}  // namespace content
