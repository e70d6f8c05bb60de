// The mouth of a pipe on the track. A player soldier that runs into it vanishes into the pipe, is
// carried along the pipe's route to the exit and comes out at ground height, facing the way it
// went in. While inside it is hidden and touches nothing. Enemies are not taken.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/RoutePath.h"
#include "engine/Routine.h"
#include "engine/SplineFollower.h"
#include "engine/physics/Collider.h"

class GreenPipeShortcut : public engine::Component {
  ENGINE_COMPONENT(GreenPipeShortcut)
 public:
  static constexpr float kCarrySpeed = 10.0f;  // world units per second inside the pipe

  engine::Ref<engine::RoutePath> spline;  // from the mouth to the exit
  float y = 0.0f;  // world height soldiers leave at; taken from the first one in while 0
  ENGINE_FIELDS(spline, y)

  void OnCreate() override;
  void OnTriggerContact(engine::Collider& other) override;

  // Undoes what the pipe did to a carried soldier: its follower goes, its body shows again and its
  // collider is back on. Also for a soldier switched off inside a pipe.
  static void LetOut(engine::SplineFollower& follower, engine::Collider* collider);

 private:
  // One per carried soldier, on the pipe: lets the soldier out once its follower reaches the end.
  engine::Routine CheckEndReached(engine::Ref<engine::SplineFollower> follower,
                                  engine::Ref<engine::Collider> collider);
};
