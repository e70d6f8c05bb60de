// A line through world points, drawn as a flat ribbon facing up with the width and colour that
// content sets: a line drawn with the finger, a path traced on the ground.
#pragma once

#include "engine/DrawnComponent.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine {

class PolylineRenderer : public DrawnComponent {
  ENGINE_COMPONENT(PolylineRenderer)
 public:
  PolylineRenderer() : DrawnComponent(DrawnKind::Line) {}

  std::vector<glm::vec3> points;  // world space
  float width = 0.3f;             // world units
  glm::vec4 color{1.0f};
  ENGINE_FIELDS(points, width, color)

  int PointCount() const { return static_cast<int>(points.size()); }
  // Shrinks or grows the line; new points repeat the last one (or the origin).
  void SetPointCount(int count);
  void AddPoint(const glm::vec3& point) { points.push_back(point); }
};

}  // namespace engine
