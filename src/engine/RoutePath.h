// An authored route: a chain of cubic Bezier segments given by their control points (start,
// control, control, end, control, control, end, ...). Data files author them; game code
// walks them by distance along the curve, in world units.
#pragma once

#include "engine/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {

// What a distance outside [0, Length()] means: Loop wraps it round, Clamp holds it at the ends.
enum class PathEnd { Loop, Clamp };

class RoutePath : public Component {
  ENGINE_COMPONENT(RoutePath)
 public:
  static constexpr int kSamplesPerSegment = 32;

  // In the path object's space, 3k + 1 for k segments. Fewer than 4 make no segment, and points
  // past the last whole segment are left out.
  std::vector<glm::vec3> controlPoints;
  ENGINE_FIELDS(controlPoints)

  int SegmentCount() const;
  // Arc length in world space.
  float Length() const;
  // The world point `distance` along the curve from its start. A path without segments gives its
  // first point (or the object's origin when it has none).
  glm::vec3 PointAt(float distance, PathEnd end = PathEnd::Loop) const;
  // The distance along the curve of its point nearest to the world point `point`. It is found on
  // the chords between the measured samples, which keep close to the curve. 0 for a path without
  // segments.
  float NearestDistance(const glm::vec3& point) const;

  // Measures the route at the start of its first live frame, so that the first query, made in a
  // frame of play, does not reach the heap.
  void OnFirstFrame() override { Refresh(); }

 private:
  // The local placement of the owner or of one of its parents when the table was built.
  struct Placement {
    const SceneObject* object;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  // One segment in world space as ((a t + b) t + c) t + d: a Bezier curve maps through an affine
  // transform by its control points, so queries need no matrix, and this form is the cheapest to
  // evaluate.
  struct Cubic {
    glm::vec3 a, b, c, d;
    glm::vec3 At(float t) const { return ((a * t + b) * t + c) * t + d; }
    glm::vec3 Velocity(float t) const { return (3.0f * a * t + 2.0f * b) * t + c; }
  };

  // Rebuilds the table when the points or the placement of the owner or its parents differ from
  // those it was built from. Comparing the local placements costs a fraction of composing the
  // world matrix, and far less than re-measuring the curve on every query.
  void Refresh() const;
  bool PlacementChanged() const;

  mutable bool built_ = false;
  mutable std::vector<glm::vec3> builtPoints_;
  mutable std::vector<Placement> builtPlacements_;  // owner first
  mutable glm::vec3 start_{0.0f};                   // in world space
  mutable std::vector<Cubic> segments_;
  mutable std::vector<glm::vec3> samples_;  // kSamplesPerSegment per segment, plus the end
  mutable std::vector<float> distances_;    // arc length from the start to each sample
};

}  // namespace engine
