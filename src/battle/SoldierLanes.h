// The lowest live soldier of the player's side in each narrow lane along the track, gathered once
// a frame, so that whether an enemy still has a soldier in front of it is a look-up instead of a
// walk over the army. A soldier counts for an enemy only from a lane that lies wholly within the
// contact reach of the enemy's lane: one that would only graze the enemy, in the outer lanes of its
// reach, is not counted, so that an enemy is never taken for stopped when it is not. The caller
// clears the lanes, adds every soldier, then closes them before asking.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

class SoldierLanes {
 public:
  // Lanes `laneWidth` wide across x from -halfWidth to halfWidth, and their storage, made once;
  // soldiers and enemies beyond the edges count in the outermost lanes. `commonReach` is the
  // reach most enemies have, which Close works out the answers for. Then empty.
  void Lay(float halfWidth, float laneWidth, float commonReach);

  void Clear();
  void Add(float x, float z);
  void Close();
  bool Empty() const { return empty_; }
  // Whether a soldier added since the last Clear stands at a lower z than `z`, within `reach` of
  // `x` across the track.
  bool AnyBelow(float x, float z, float reach) const {
    if (empty_) return false;
    const int lane = Lane(x);
    if (reach == commonReach_) return lowestInReach_[static_cast<std::size_t>(lane)] < z;
    return Lowest(lane, Span(reach)) < z;
  }

 private:
  // Every soldier and every enemy is placed in a lane each frame: kept inline, with no division.
  int Lane(float x) const {
    const float lane = std::floor((x + halfWidth_) * lanesPerUnit_);
    if (!(lane > 0.0f)) return 0;  // a NaN too, rather than a place out of the array
    return static_cast<int>(std::min(lane, lastLane_));
  }
  // The lanes either side of an enemy's that lie within `reach` of it.
  int Span(float reach) const;
  // The least z of the soldiers within `span` lanes of `lane`.
  float Lowest(int lane, int span) const;

  float halfWidth_ = 0.0f;
  float lanesPerUnit_ = 1.0f;
  float lastLane_ = 0.0f;
  float commonReach_ = 0.0f;
  int commonSpan_ = 0;
  std::vector<float> lowest_;         // the least z of each lane's soldiers; infinity for none
  std::vector<float> lowestInReach_;  // the same within the common span of each lane
  bool empty_ = true;
};
