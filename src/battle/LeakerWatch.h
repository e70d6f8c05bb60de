// Which enemies have slipped past the player's soldiers. Soldiers only run forward, so an enemy is
// a leaker once no live soldier of the player stands between it and the player's end within its
// contact reach: none will meet it, and only a new line in front of it can. While no soldier lives
// at all, only the enemies that have come onto the player's half are leakers, so that a wave on
// its own half is not all marked before a line can be drawn. Bosses are judged the same way.
// The soldiers are gathered into lanes at the start of the frame's ticks (this component is made
// with the scene, before any soldier); each enemy asks in its own tick, after its step, shows its
// marker from the answer and counts itself in, so that the warning knows the nearest leaker.
#pragma once

#include "battle/NinjaPoolManager.h"
#include "battle/SoldierLanes.h"
#include "engine/Component.h"
#include "engine/Ref.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <limits>

class LeakerWatch : public engine::Component {
  ENGINE_COMPONENT(LeakerWatch)
 public:
  static engine::Ref<LeakerWatch> instance;  // the battle's, while it runs

  engine::Ref<NinjaPoolManager> soldiers;  // the player's pool
  float halfWidth = 6.0f;                  // world x either side of the track's middle
  float playerHalfEnd = 0.0f;              // world z where the player's half of the track ends
  ENGINE_FIELDS(soldiers, halfWidth, playerHalfEnd)

  void OnCreate() override;
  // Lanes a quarter of the reach of two soldiers wide, from the soldier template's collider.
  void OnFirstFrame() override;
  void OnFrame() override;

  // Whether an enemy at `place` whose body has world radius `radius` is a leaker. Every enemy
  // asks every frame: kept inline.
  bool Leaks(const glm::vec3& place, float radius) const {
    if (lanes_.Empty()) return place.z < playerHalfEnd;
    return !lanes_.AnyBelow(place.x, place.z, soldierRadius_ + radius);
  }
  // A leaker at world z `z` this frame.
  void CountLeaker(float z) { nearest_ = std::min(nearest_, z); }
  // The least z of this frame's leakers counted so far; infinity while there is none.
  float NearestLeaker() const { return nearest_; }
  bool AnyLeaker() const { return nearest_ != kNoLeaker; }

 private:
  static constexpr float kNoLeaker = std::numeric_limits<float>::infinity();

  void GatherSoldiers();

  SoldierLanes lanes_;
  float soldierRadius_ = 0.0f;
  float nearest_ = kNoLeaker;
};
