#include "battle/EndGameCollider.h"

#include "battle/GameManager.h"
#include "battle/SoldierTags.h"
#include "engine/Haptics.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"

namespace {
// A loss jolts the view harder than a boss hit, on real time since game time has just stopped.
constexpr float kLossShake = 0.6f;     // world units
constexpr float kLossShakeSec = 0.4f;  // real seconds
}  // namespace

namespace {
constexpr int kLossPulseMilliseconds = 300;
}  // namespace

void EndGameCollider::OnTriggerContact(engine::Collider& other) {
  if (other.Owner().tag.Text().find(tags::kEnemy) == std::string::npos) return;
  engine::Time::SetScale(0.0f);
  GameManager* battle = GameManager::instance.Get();
  // Later enemies reaching the end add nothing to the loss already felt.
  if (battle == nullptr || !battle->isOver) engine::Haptics::Pulse(kLossPulseMilliseconds);
  if (battle != nullptr) {
    battle->isOver = true;
    battle->Reward(false);
  }
  if (EndScreen) EndScreen->SetActive(true);
  if (UISlider) UISlider->SetActive(false);
  engine::CameraShake::ShakeView(engine::Camera::Main(), kLossShake, kLossShakeSec);
}
