#include "engine/RoutePath.h"

#include "engine/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// Newton converges in one step where the curve runs evenly and halves the error per step where its
// speed falls to zero at an end.
constexpr int kRefinements = 4;
constexpr float kTolerance = 1e-5f;

// Bit for bit, so that a NaN compares equal to itself and does not rebuild the table on every
// query.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameBits(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(glm::vec3)) == 0);
}

}  // namespace

int RoutePath::SegmentCount() const {
  return controlPoints.size() < 4 ? 0 : static_cast<int>((controlPoints.size() - 1) / 3);
}

float RoutePath::Length() const {
  Refresh();
  return distances_.empty() ? 0.0f : distances_.back();
}

bool RoutePath::PlacementChanged() const {
  std::size_t level = 0;
  for (const SceneObject* object = &Owner(); object != nullptr; object = object->Parent()) {
    if (level == builtPlacements_.size()) return true;
    const Placement& built = builtPlacements_[level++];
    if (built.object != object || !SameBits(built.position, object->localPosition) ||
        !SameBits(built.rotation, object->localRotation) ||
        !SameBits(built.scale, object->localScale)) {
      return true;
    }
  }
  return level != builtPlacements_.size();
}

void RoutePath::Refresh() const {
  if (built_ && SameBits(controlPoints, builtPoints_) && !PlacementChanged()) return;
  built_ = true;
  builtPoints_ = controlPoints;
  builtPlacements_.clear();
  for (const SceneObject* object = &Owner(); object != nullptr; object = object->Parent()) {
    builtPlacements_.push_back(
        {object, object->localPosition, object->localRotation, object->localScale});
  }
  const glm::mat4 transform = Owner().LocalToWorld();
  const auto world = [&transform](const glm::vec3& point) {
    return glm::vec3(transform * glm::vec4(point, 1.0f));
  };
  start_ = controlPoints.empty() ? world(glm::vec3(0.0f)) : world(controlPoints.front());

  segments_.clear();
  samples_.clear();
  distances_.clear();
  const int segments = SegmentCount();
  if (segments == 0) return;
  const std::size_t count = static_cast<std::size_t>(segments) * kSamplesPerSegment + 1;
  segments_.reserve(static_cast<std::size_t>(segments));
  samples_.reserve(count);
  distances_.reserve(count);
  samples_.push_back(start_);
  distances_.push_back(0.0f);
  // Summed in double so that long paths keep the precision of short ones.
  double total = 0.0;
  for (int segment = 0; segment < segments; ++segment) {
    const glm::vec3* local = &controlPoints[static_cast<std::size_t>(segment) * 3];
    const glm::vec3 p0 = world(local[0]), p1 = world(local[1]), p2 = world(local[2]),
                    p3 = world(local[3]);
    const Cubic& cubic = segments_.emplace_back(
        Cubic{p3 - p0 + 3.0f * (p1 - p2), 3.0f * (p0 - 2.0f * p1 + p2), 3.0f * (p1 - p0), p0});
    for (int step = 1; step <= kSamplesPerSegment; ++step) {
      // The segment's end exactly, so that the path is continuous however the sum rounds.
      const glm::vec3 sample =
          step == kSamplesPerSegment ? p3 : cubic.At(static_cast<float>(step) / kSamplesPerSegment);
      total += static_cast<double>(glm::length(sample - samples_.back()));
      samples_.push_back(sample);
      distances_.push_back(static_cast<float>(total));
    }
  }
}

glm::vec3 RoutePath::PointAt(float distance, PathEnd end) const {
  Refresh();
  if (distances_.empty()) return start_;
  const float length = distances_.back();
  if (!(length > 0.0f)) return start_;
  if (end == PathEnd::Clamp) {
    if (!(distance > 0.0f)) return samples_.front();
    if (distance >= length) return samples_.back();
  } else if (!(distance >= 0.0f && distance < length)) {  // the usual query skips the costly fmod
    if (!std::isfinite(distance)) distance = 0.0f;
    distance = std::fmod(distance, length);
    if (distance < 0.0f) distance += length;
    // A tiny negative distance plus the length rounds to the length itself.
    if (distance >= length) distance = 0.0f;
  }

  // The last sample at or before the distance, found without branches: the jumps of a search that
  // branches are hard to predict and cost more than the rest of the query.
  std::size_t i = 0;
  for (std::size_t count = distances_.size() - 1; count > 1;) {
    const std::size_t half = count / 2;
    i = distances_[i + half] <= distance ? i + half : i;
    count -= half;
  }
  const float span = distances_[i + 1] - distances_[i];
  const float fraction = span > 0.0f ? (distance - distances_[i]) / span : 0.0f;
  const Cubic& cubic = segments_[i / kSamplesPerSegment];
  const float first = static_cast<float>(i % kSamplesPerSegment) / kSamplesPerSegment;
  const float last = first + 1.0f / kSamplesPerSegment;
  float t = first + fraction / kSamplesPerSegment;
  glm::vec3 point = cubic.At(t);
  // The parameter does not run evenly with distance, least of all where control points bunch at
  // an end (common in authored routes), so Newton steps on the distance from the sample refine it.
  for (int refinement = 0; refinement < kRefinements; ++refinement) {
    const glm::vec3 chord = point - samples_[i];
    const float reached = glm::length(chord);
    const float shortfall = distance - distances_[i] - reached;
    if (std::abs(shortfall) <= kTolerance) break;
    // The chord's growth with t is the velocity along the chord; it needs no second square root.
    const float growth = glm::dot(cubic.Velocity(t), chord);
    if (!(growth > 0.0f)) break;
    t = std::clamp(t + shortfall * reached / growth, first, last);
    point = cubic.At(t);
  }
  return point;
}

float RoutePath::NearestDistance(const glm::vec3& point) const {
  Refresh();
  float nearest = 0.0f;
  float nearestSquared = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
    const glm::vec3 chord = samples_[i + 1] - samples_[i];
    const float chordSquared = glm::dot(chord, chord);
    const float along =
        chordSquared > 0.0f
            ? std::clamp(glm::dot(point - samples_[i], chord) / chordSquared, 0.0f, 1.0f)
            : 0.0f;
    const glm::vec3 offset = samples_[i] + chord * along - point;
    const float squared = glm::dot(offset, offset);
    if (squared < nearestSquared) {
      nearestSquared = squared;
      nearest = distances_[i] + along * (distances_[i + 1] - distances_[i]);
    }
  }
  return nearest;
}

}  // namespace engine
