// The physics step's view of colliders: each shape placed in world space, and the exact overlap
// test between any two. Spheres and upright capsules share one form, a vertical spine swept by a
// radius (a sphere's spine has no length), so they need a single test among themselves.
#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cstdint>

namespace engine {

class Collider;
class SceneObject;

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

// A collider's world shape kept from one step to the next, with what it was made from: it is made
// again only when its object or its sizes changed, and only shifted when the object only moved
// under a holder that is itself only shifted. Objects deeper than under a root have theirs made
// afresh every time. One kept shape serves one collider.
//
// A crowd's every member moves each step, and every kept shape is then only shifted: all that
// this reads and writes lies in two cache lines, the first with what tells whether the shape can
// be shifted, the second with the front of the shape, which a round shape ends with. What boxes
// and holders that turn or scale need lies further on.
class alignas(64) KeptShape {
 public:
  const WorldShape& Update(const Collider& collider);
  // As the last Update made it.
  const WorldShape& Shape() const { return shape_; }

 private:
  // Where the object hangs, as far as its shape is concerned.
  enum class Hold : std::uint8_t {
    kUnmade,   // nothing kept yet, or the object hangs deeper than under a root
    kRoot,     // no holder
    kShifted,  // under a root that is only shifted
    kPlaced,   // under a root that turns or scales
  };

  bool OwnKept(const Collider& collider, const SceneObject& object) const;
  bool PlacedKept(const SceneObject& object, const SceneObject& holder) const;
  const WorldShape& Shift(glm::vec3 origin);
  void Remember(const Collider& collider, const SceneObject& object, Hold hold);

  // What it was made from, but for the positions.
  glm::vec3 offset_{0.0f};  // from the object's origin to the shape's centre, in world axes
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale_{1.0f};
  glm::vec3 center_{0.0f};
  float roundSizes_[2] = {0.0f, 0.0f};  // a sphere's radius; a capsule's radius and height
  Hold hold_ = Hold::kUnmade;

  alignas(64) WorldShape shape_;

  glm::vec3 boxReach_{0.0f};  // from a box's centre to its bounds
  glm::vec3 boxSize_{0.0f};
  // What a holder that turns or scales was made from, with where the object stood under it.
  glm::vec3 position_{0.0f}, holderPosition_{0.0f};
  glm::quat holderRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 holderScale_{1.0f};
};

// Touching counts as overlapping. With `point`, also where they meet (see Collision).
bool Overlap(const WorldShape& a, const WorldShape& b, glm::vec3* point = nullptr);

// All that the test of two round shapes reads, for a step that keeps it apart from the rest of
// their shapes: Overlap of two round shapes is this test.
struct RoundPart {
  glm::vec3 center;
  float radius;
  float halfSpine;
};

// How far apart the two spines' heights lie: none where they share a height.
inline float SpineGap(const RoundPart& a, const RoundPart& b) {
  const float low = std::max(a.center.y - a.halfSpine, b.center.y - b.halfSpine);
  const float high = std::min(a.center.y + a.halfSpine, b.center.y + b.halfSpine);
  return std::max(0.0f, low - high);
}

// Without a branch, for a crowd's pairs, most of which a step tests.
inline bool RoundsMeet(const RoundPart& a, const RoundPart& b) {
  const glm::vec3 between{b.center.x - a.center.x, SpineGap(a, b), b.center.z - a.center.z};
  const float reach = a.radius + b.radius;
  return glm::dot(between, between) <= reach * reach;
}

inline bool RoundsOverlap(const RoundPart& a, const RoundPart& b, glm::vec3* point = nullptr) {
  if (!RoundsMeet(a, b)) return false;
  if (point == nullptr) return true;
  const float aLow = a.center.y - a.halfSpine;
  const float aHigh = a.center.y + a.halfSpine;
  const float bLow = b.center.y - b.halfSpine;
  const float bHigh = b.center.y + b.halfSpine;
  // The nearest heights of the two spines: the middle of their common span, or the facing ends.
  float aY = 0.0f;
  float bY = 0.0f;
  const float low = std::max(aLow, bLow);
  const float high = std::min(aHigh, bHigh);
  if (low <= high) {
    aY = bY = 0.5f * (low + high);
  } else if (aHigh < bLow) {
    aY = aHigh;
    bY = bLow;
  } else {
    aY = aLow;
    bY = bHigh;
  }
  const glm::vec3 between{b.center.x - a.center.x, bY - aY, b.center.z - a.center.z};
  const float reach = a.radius + b.radius;
  const float share = reach > 0.0f ? a.radius / reach : 0.5f;
  *point = glm::vec3(a.center.x, aY, a.center.z) + between * share;
  return true;
}

}  // namespace engine
