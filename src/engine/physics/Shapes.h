// The physics step's view of colliders: each shape placed in world space, and the exact overlap
// test between any two. Spheres and upright capsules share one form, a vertical spine swept by a
// radius (a sphere's spine has no length), so they need a single test among themselves.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

// What the test of two round shapes reads comes first, together.
struct WorldShape {
  glm::vec3 center{0.0f};  // a box's centre or the middle of a spine
  float radius = 0.0f;     // round shapes
  float halfSpine = 0.0f;  // round shapes
  bool isBox = false;
  glm::vec3 min{0.0f};  // world bounds
  glm::vec3 max{0.0f};
  glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // boxes: unit axes
  glm::vec3 half{0.0f};                                   // boxes: half extents along them
};

WorldShape ShapeOf(const Collider& collider);

// Touching counts as overlapping. With `point`, also where they meet (see Collision).
bool Overlap(const WorldShape& a, const WorldShape& b, glm::vec3* point = nullptr);

}  // namespace engine
