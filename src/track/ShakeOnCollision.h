// An obstacle on the track with a life count on its labels. Every player soldier that runs into it
// dies and takes its attack off the life; the obstacle shakes at each hit, harder as the hits add
// up, and breaks into its cloud when no life is left. Enemies do not touch it.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/ui/WorldTextLabel.h"

#include <glm/vec3.hpp>

#include <vector>

class ShakeOnCollision : public engine::Component {
  ENGINE_COMPONENT(ShakeOnCollision)
 public:
  static constexpr float kStartMagnitude = 0.01f;
  static constexpr float kLargestMagnitude = 0.2f;

  float shakeDuration = 0.5f;              // scaled seconds of one shake
  float shakeMagnitude = kStartMagnitude;  // world units; the current amplitude
  float shakeMagnitudeIncrease = 0.0f;     // world units added per hit survived
  glm::vec3 originalPosition{0.0f};        // relative to the parent; where every shake settles
  int life = 0;
  std::vector<engine::Ref<engine::WorldTextLabel>> txts;  // each shows the life
  engine::Ref<engine::SceneObject> clouds;                // shown when it breaks; not a child of it
  ENGINE_FIELDS(shakeDuration, shakeMagnitude, shakeMagnitudeIncrease, originalPosition, life, txts,
                clouds)

  void OnFirstFrame() override;
  void OnTriggerContact(engine::Collider& other) override;

 private:
  engine::Routine Shake();
  void updateLife();
  void Die();
};
