#include "content/procedural/StillSight.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace content::procedural {
namespace {

struct Bounds {
  glm::vec3 low{std::numeric_limits<float>::max()};
  glm::vec3 high{std::numeric_limits<float>::lowest()};
};

Bounds PlacedBounds(const MeshPart& part) {
  Bounds box;
  for (const engine::Vertex& vertex : part.mesh->vertices) {
    const glm::vec3 placed{part.transform * glm::vec4(vertex.position, 1.0f)};
    box.low = glm::min(box.low, placed);
    box.high = glm::max(box.high, placed);
  }
  return box;
}

// The view's six bounding planes, each facing inward: a point p is inside where dot(plane, (p, 1))
// is at least 0 for all of them.
std::array<glm::vec4, 6> ViewPlanes(const glm::mat4& viewProjection) {
  const glm::mat4 rows = glm::transpose(viewProjection);
  return {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
          rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
}

}  // namespace

bool CanSee(const StillSight& sight, const MeshPart& part) {
  if (!part.mesh || part.mesh->vertices.empty()) return false;
  Bounds box = PlacedBounds(part);
  box.low -= sight.shakeReach;
  box.high += sight.shakeReach;
  for (const glm::vec4& plane : ViewPlanes(sight.viewProjection)) {
    // The box's corner farthest along the plane's normal; if even that is outside, all are.
    const glm::vec3 normal(plane);
    const glm::vec3 farthest{normal.x >= 0.0f ? box.high.x : box.low.x,
                             normal.y >= 0.0f ? box.high.y : box.low.y,
                             normal.z >= 0.0f ? box.high.z : box.low.z};
    if (glm::dot(normal, farthest) + plane.w < 0.0f) return false;
  }
  return true;
}

engine::MeshHandle FacingOnly(const StillSight& sight, const engine::Mesh& mesh) {
  engine::Mesh kept;
  kept.name = mesh.name;
  constexpr std::uint32_t kUnused = std::numeric_limits<std::uint32_t>::max();
  std::vector<std::uint32_t> newIndex(mesh.vertices.size(), kUnused);
  const auto Keep = [&](std::uint32_t index) {
    if (newIndex[index] == kUnused) {
      newIndex[index] = static_cast<std::uint32_t>(kept.vertices.size());
      kept.vertices.push_back(mesh.vertices[index]);
    }
    kept.indices.push_back(newIndex[index]);
  };
  for (std::size_t corner = 0; corner + 2 < mesh.indices.size(); corner += 3) {
    const std::uint32_t a = mesh.indices[corner];
    const std::uint32_t b = mesh.indices[corner + 1];
    const std::uint32_t c = mesh.indices[corner + 2];
    if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size())
      continue;
    const glm::vec3& pa = mesh.vertices[a].position;
    const glm::vec3 across =
        glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
    const float area = glm::length(across);
    // A shaken eye stays within `shakeReach` of the still one, so a face turned away by more than
    // that from the still eye never turns to face it.
    if (area > 0.0f && glm::dot(across / area, sight.eye - pa) < -sight.shakeReach) continue;
    Keep(a);
    Keep(b);
    Keep(c);
  }
  return std::make_shared<const engine::Mesh>(std::move(kept));
}

}  // namespace content::procedural
