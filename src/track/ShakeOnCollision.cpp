#include "track/ShakeOnCollision.h"

#include "battle/Player.h"
#include "battle/SoldierTags.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <string>

namespace {
// The growth per hit is the starting life over this, so that big obstacles shake harder sooner.
constexpr float kLifePerUnitOfGrowth = 100000.0f;
}  // namespace

void ShakeOnCollision::OnFirstFrame() {
  originalPosition = Owner().localPosition;
  updateLife();
  shakeMagnitude = kStartMagnitude;
  shakeMagnitudeIncrease = static_cast<float>(life) / kLifePerUnitOfGrowth;
}

void ShakeOnCollision::OnTriggerContact(engine::Collider& other) {
  engine::SceneObject& soldier = other.Owner();
  if (soldier.tag != tags::kPlayer) return;
  Player* player = soldier.GetComponent<Player>();
  if (player == nullptr) return;
  // Started before the hit counts, so its first step shakes with the amplitude from before it.
  StartRoutine(Shake());
  life -= player->atk;
  if (life <= 0) {
    Die();
  } else {
    updateLife();
    shakeMagnitude =
        std::clamp(shakeMagnitude + shakeMagnitudeIncrease, kStartMagnitude, kLargestMagnitude);
  }
  player->Die();
}

// Shakes that overlap each settle the obstacle back at rest when they end; the amplitude is read
// every frame, so a shake under way grows with the hits that follow it.
engine::Routine ShakeOnCollision::Shake() {
  float elapsed = 0.0f;
  while (elapsed < shakeDuration) {
    Owner().localPosition = originalPosition + engine::Random::InsideUnitSphere() * shakeMagnitude;
    elapsed += engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  Owner().localPosition = originalPosition;
}

void ShakeOnCollision::updateLife() {
  for (const auto& label : txts) {
    if (label) label->text = std::to_string(life);
  }
}

// Switching the obstacle off ends its shakes with it, wherever they left it.
void ShakeOnCollision::Die() {
  if (clouds) clouds->SetActive(true);
  Owner().SetActive(false);
}
