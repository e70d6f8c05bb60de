#include "track/ThrowShuriken.h"

#include "engine/Time.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/SoundSource.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

void ThrowShuriken::OnFirstFrame() {
  ResetAnimation();
  if (shuriken) shuriken->SetActive(false);
  throwTimer = throwInterval;
}

// The timer runs during a flight too, so throws keep their rhythm whenever a flight is shorter
// than the interval; a longer flight makes the next throw wait for the frame after it lands.
void ThrowShuriken::OnFrame() {
  const float frameTime = engine::Time::DeltaTime();
  throwTimer -= frameTime;
  if (throwTimer <= 0.0f && !isShurikenActive) {
    ThrowingShuriken();
    throwTimer = throwInterval;
  }
  if (!isShurikenActive) return;
  shurikenTimer -= frameTime;
  if (shurikenTimer <= 0.0f) {
    DeactivateShuriken();
  } else if (shuriken) {
    shuriken->Translate({0.0f, 0.0f, shurikenSpeed * frameTime});
  }
}

void ThrowShuriken::OnDisabled() {
  if (isShurikenActive) DeactivateShuriken();
}

void ThrowShuriken::ThrowingShuriken() {
  if (shuriken) {
    shuriken->localPosition = glm::vec3(0.0f);
    shuriken->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    shuriken->SetActive(true);
  }
  isShurikenActive = true;
  shurikenTimer = shurikenLifetime;
  if (auto* sound = Owner().GetComponent<engine::SoundSource>()) sound->Play();
}

// An enemy's hit may already have hidden the projectile; it is reset all the same.
void ThrowShuriken::DeactivateShuriken() {
  ResetAnimation();
  if (shuriken) {
    shuriken->SetActive(false);
    shuriken->localPosition = glm::vec3(0.0f);
    shuriken->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  isShurikenActive = false;
}

// Back in its first pose; a projectile that is not in the scene has nothing showing to reset.
void ThrowShuriken::ResetAnimation() {
  if (!shuriken || !shuriken->ActiveInScene()) return;
  engine::SceneObject* spin = shuriken->Child(0);
  auto* animation = spin != nullptr ? spin->GetComponent<engine::AnimationPlayer>() : nullptr;
  if (animation == nullptr) return;
  animation->Rebind();
  animation->Evaluate(0.0f);
}
