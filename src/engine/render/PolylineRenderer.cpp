#include "engine/render/PolylineRenderer.h"

namespace engine {

void PolylineRenderer::SetPointCount(int count) {
  if (count < 0) count = 0;
  const glm::vec3 fill = points.empty() ? glm::vec3(0.0f) : points.back();
  points.resize(static_cast<std::size_t>(count), fill);
}

void PolylineRenderer::SetPoint(int index, const glm::vec3& point) {
  if (index >= 0 && index < PointCount()) points[static_cast<std::size_t>(index)] = point;
}

}  // namespace engine
