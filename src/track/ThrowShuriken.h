// Throws one projectile straight ahead at a fixed interval, from the object it sits on (a player
// soldier's weapon thrower). The projectile is a single child object reused for every throw: a
// throw puts it back on the thrower, shows it and flies it for a fixed time, then hides it. Its
// collider, on a child of it, is tagged "Shuriken", which enemies react to.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class ThrowShuriken : public engine::Component {
  ENGINE_COMPONENT(ThrowShuriken)
 public:
  engine::Ref<engine::SceneObject> shuriken;  // a child of the thrower; its first child animates it
  float throwInterval = 2.0f;                 // scaled seconds from one throw to the next
  float shurikenSpeed = 10.0f;                // world units per second
  float shurikenLifetime = 1.0f;              // scaled seconds of one flight
  float throwTimer = 0.0f;                    // scaled seconds until the next throw may begin
  float shurikenTimer = 0.0f;                 // scaled seconds of flight left
  bool isShurikenActive = false;              // a throw is under way
  ENGINE_FIELDS(shuriken, throwInterval, shurikenSpeed, shurikenLifetime, throwTimer, shurikenTimer,
                isShurikenActive)

  void OnFirstFrame() override;
  void OnFrame() override;
  // A thrower switched off mid-throw (its soldier dies or loses the bonus) takes its projectile
  // back at once, so that a soldier back from its pool never resumes a flight from its last life.
  void OnDisabled() override;

 private:
  void ThrowingShuriken();
  void DeactivateShuriken();
  void ResetAnimation();
};
