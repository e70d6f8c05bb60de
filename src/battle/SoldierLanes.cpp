#include "battle/SoldierLanes.h"

#include <limits>

namespace {
constexpr float kNone = std::numeric_limits<float>::infinity();
constexpr float kLeastLaneWidth = 0.01f;
constexpr float kMostLanes = 1 << 16;
// Reach over lane width comes out a hair under a whole number for reaches made of whole lanes.
constexpr float kRounding = 1e-4f;
}  // namespace

void SoldierLanes::Lay(float halfWidth, float laneWidth, float commonReach) {
  halfWidth_ = std::max(halfWidth, 0.0f);
  const float width = std::max(laneWidth, kLeastLaneWidth);
  lanesPerUnit_ = 1.0f / width;
  const float lanes = std::clamp(std::ceil(2.0f * halfWidth_ * lanesPerUnit_), 1.0f, kMostLanes);
  lowest_.assign(static_cast<std::size_t>(lanes), kNone);
  lowestInReach_.assign(lowest_.size(), kNone);
  lastLane_ = lanes - 1.0f;
  commonReach_ = commonReach;
  commonSpan_ = Span(commonReach);
  empty_ = true;
}

void SoldierLanes::Clear() {
  std::fill(lowest_.begin(), lowest_.end(), kNone);
  empty_ = true;
}

void SoldierLanes::Add(float x, float z) {
  if (lowest_.empty()) return;  // not laid yet
  float& lowest = lowest_[static_cast<std::size_t>(Lane(x))];
  lowest = std::min(lowest, z);
  empty_ = false;
}

void SoldierLanes::Close() {
  if (empty_) return;
  for (std::size_t lane = 0; lane < lowest_.size(); ++lane) {
    lowestInReach_[lane] = Lowest(static_cast<int>(lane), commonSpan_);
  }
}

// A soldier `k` lanes either side of the enemy's is less than k + 1 lane widths away across the
// track, so the lanes within reach are those up to one lane short of it.
int SoldierLanes::Span(float reach) const {
  return std::max(static_cast<int>(reach * lanesPerUnit_ + kRounding) - 1, 0);
}

float SoldierLanes::Lowest(int lane, int span) const {
  const int first = std::max(lane - span, 0);
  const int last = std::min(lane + span, static_cast<int>(lowest_.size()) - 1);
  float lowest = kNone;
  for (int near = first; near <= last; ++near) {
    lowest = std::min(lowest, lowest_[static_cast<std::size_t>(near)]);
  }
  return lowest;
}
