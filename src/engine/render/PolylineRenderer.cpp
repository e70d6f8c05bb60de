/*
 * Resizes a line's points in place, clamping first so that a negative count empties it.
 */
#include "engine/render/PolylineRenderer.h"

namespace engine {

void PolylineRenderer::SetPointCount(int count) {
  if (count < 0) count = 0;
  const glm::vec3 fill = points.empty() ? glm::vec3(0.0f) : points.back();
  points.resize(static_cast<std::size_t>(count), fill);
}

}  // namespace engine
